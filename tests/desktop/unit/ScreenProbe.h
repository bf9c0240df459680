#pragma once

#include <vector>

#include "desktop/Font.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

// What the player sees of a scene's UI, for the tests that check screens against each other:
// where the letters of a text are, and which objects a full-screen backdrop leaves in view.
namespace engine::test {

/// The game's display font, loaded once.
desktop::Font& game_font();
/// True when the two rectangles share more than an edge.
bool overlaps(const Rect& a, const Rect& b);
/// Where the letters of `text` are in its element's rectangle `box`, wrapped and aligned as
/// drawn, at the size the screen's shape gives it.
Rect ink_rect(const Text& text, const Rect& box);
/// The objects of the scene's UI that are drawn: what an open panel's backdrop hides is left
/// out.
std::vector<GameObject*> visible_ui(const Scene& scene);

}  // namespace engine::test
