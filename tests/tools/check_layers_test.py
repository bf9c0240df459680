#!/usr/bin/env python3
"""tools/check_layers on small trees: each kind of include against the layers is named, and the
includes the layers allow pass."""
import os
import runpy
import sys
import tempfile
import types
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
# The checker is a script without a .py name, so it is run for its functions rather than imported.
check_layers = types.SimpleNamespace(**runpy.run_path(os.path.join(TOOLS, "check_layers")))


def faults_of(files):
    """The faults check_layers finds in a tree of {path: text} below a fresh src/ folder."""
    with tempfile.TemporaryDirectory() as src:
        for path, text in files.items():
            full = os.path.join(src, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return check_layers.check(src)


# Folders the includes below point at, so that they resolve as folders of the tree.
BASE = {f"{folder}/Stub.h": "" for folder in [
    "platform/log", "platform/prefs", "platform/core", "platform/time", "platform/ui", "platform/ads",
    "platform/physics", "platform/scenario", "career", "parking", "desktop", "apps"]}


class CheckLayersTest(unittest.TestCase):
    def test_includes_the_layers_allow_pass(self):
        allowed = {
            "platform/core/Engine.cpp": '#include "platform/time/Stub.h"\n#include "platform/log/Stub.h"\n',
            "platform/time/Seq.cpp": '#include "platform/core/Stub.h"\n',
            "platform/ui/Button.cpp": '#include "platform/core/Stub.h"\n',
            "platform/prefs/PlayerStore.cpp": '#include "platform/core/Stub.h"\n',
            "platform/ads/Ads.cpp": '#include "platform/prefs/Stub.h"\n',
            "platform/physics/World.cpp": "#include <btBulletDynamicsCommon.h>\n",
            "platform/scenario/Runner.cpp": '#include "platform/ui/Stub.h"\n',
            "career/Car.cpp": '#include "parking/Stub.h"\n#include "platform/ui/Stub.h"\n',
            "desktop/Window.cpp": "#include <SDL.h>\n#include <epoxy/gl.h>\n",
            "apps/main.cpp": '#include "desktop/Stub.h"\n#include "platform/scenario/Stub.h"\n',
        }
        self.assertEqual(faults_of({**BASE, **allowed}), [])

    def test_each_include_against_the_layers_is_named(self):
        cases = [
            # The store, the ad networks and pointer routing plug themselves into the engine.
            ("platform/core/Engine.cpp", '#include "platform/ui/Stub.h"\n', "platform/core sits below platform/ui"),
            ("platform/core/Engine.cpp", '#include "platform/prefs/Stub.h"\n', "platform/core sits below platform/prefs"),
            ("platform/core/Engine.cpp", '#include "platform/ads/Stub.h"\n', "platform/core sits below platform/ads"),
            ("platform/time/Time.cpp", '#include "platform/prefs/Stub.h"\n', "platform/time sits below platform/prefs"),
            ("platform/prefs/Prefs.cpp", '#include "platform/scenario/Stub.h"\n', "below platform/scenario"),
            ("platform/ui/Button.cpp", '#include "platform/scenario/Stub.h"\n', "below platform/scenario"),
            ("platform/log/Log.cpp", '#include "platform/core/Stub.h"\n', "platform/log sits below platform/core"),
            ("platform/core/Scene.cpp", '#include "career/Stub.h"\n', "platform/core sits below career"),
            ("career/Car.cpp", '#include "desktop/Stub.h"\n', "career sits below desktop"),
            ("career/Car.cpp", '#include "platform/scenario/Stub.h"\n', "registration function"),
            ("desktop/Window.cpp", '#include "apps/Stub.h"\n', "desktop sits below apps"),
            ("career/Car.cpp", "#include <SDL2/SDL.h>\n", "window code"),
            ("platform/ui/Image.cpp", "#include <GL/gl.h>\n", "window code"),
            ("platform/core/Engine.cpp", "#include <BulletDynamics/btRigidBody.h>\n", "src/platform/physics"),
        ]
        for path, text, why in cases:
            with self.subTest(path=path, include=text.strip()):
                faults = faults_of({**BASE, path: text})
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(f"{path}:1:", faults[0])
                self.assertIn(why, faults[0])

    def test_game_folders_in_a_circle_are_named_with_the_includes_that_close_it(self):
        faults = faults_of({**BASE,
                            "career/Car.cpp": '#include "parking/Stub.h"\n',
                            "parking/Bay.cpp": '// why\n#include "career/Stub.h"\n'})
        self.assertEqual(faults, ["folders include each other in a circle: career -> parking -> "
                                  "career (career/Car.cpp:1, parking/Bay.cpp:2)"])


if __name__ == "__main__":
    sys.exit(unittest.main())
