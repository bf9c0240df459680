/*
 * Looks the sound object up again on each press, so no reference is kept between scenes. An object
 * without an AudioSource counts the same as no object: both give the UI click.
 */
#include "career/Btn_Click_Sound.h"

#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"

ENGINE_REGISTER(Btn_Click_Sound);

void Btn_Click_Sound::OnPointerDown(engine::PointerEvent&) {
  engine::GameObject* sound = engine::SceneManager::active_scene().find("Button_Sound");
  auto* source = sound ? sound->get_component<engine::AudioSource>() : nullptr;
  if (source != nullptr) {
    source->play();
  } else {
    engine::UiSound::of(engine::Engine::current()).play_click();
  }
}
