/*
 * Plays the opening tweens of a gate's two doors when the player's collider enters the trigger, or
 * when SimpleFunction() is called directly. Both ways go through SimpleFunction(), so the Gate
 * flag holds back either one.
 */
#include "effects/ButtonClick1.h"

#include "platform/extras/Tween.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

ENGINE_REGISTER(ButtonClick1);

namespace {

void open(const engine::Ref<engine::GameObject>& door) {
  // An unset door and a door without a tween both end in the warning, and the other door still
  // opens.
  engine::Tween* tween = door ? door->get_component<engine::Tween>() : nullptr;
  if (tween == nullptr) {
    engine::log_warning("ButtonClick1: a gate door has no opening tween");
    return;
  }
  tween->play();
}

// The car's collider may sit on a child of the tagged car body.
bool is_player(const engine::Collider& other) {
  if (other.game_object().compare_tag("Player")) return true;
  const engine::Rigidbody* body = other.attached_rigidbody();
  // A collider without a rigidbody can count as the player only by its own tag.
  return body != nullptr && body->game_object().compare_tag("Player");
}

}  // namespace

void ButtonClick1::describe(engine::Schema<ButtonClick1>& s) {
  s.field("Door1", &ButtonClick1::Door1)
      .field("Door2", &ButtonClick1::Door2)
      .field("Gate", &ButtonClick1::Gate)
      .method("SimpleFunction", &ButtonClick1::SimpleFunction);
}

void ButtonClick1::OnTriggerEnter(engine::Collider& other) {
  if (is_player(other)) SimpleFunction();
}

void ButtonClick1::SimpleFunction() {
  if (!Gate) return;
  open(Door1);
  open(Door2);
}
