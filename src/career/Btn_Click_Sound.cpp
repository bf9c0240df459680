/*
 * Plays the AudioSource of the scene object named Button_Sound on a press; a missing object or
 * source means silence.
 */
#include "career/Btn_Click_Sound.h"

#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"

ENGINE_REGISTER(Btn_Click_Sound);

void Btn_Click_Sound::OnPointerDown(engine::PointerEvent&) {
  engine::GameObject* sound = engine::SceneManager::active_scene().find("Button_Sound");
  if (sound == nullptr) return;
  if (auto* source = sound->get_component<engine::AudioSource>()) source->play();
}
