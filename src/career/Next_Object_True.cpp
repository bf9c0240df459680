/*
 * When a body tagged Player enters, shows the linked object and then switches its own off, so
 * linked triggers can form a chain.
 */
#include "career/Next_Object_True.h"

#include "career/SceneSwitch.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(Next_Object_True);

void Next_Object_True::describe(engine::Schema<Next_Object_True>& schema) {
  schema.field("Next_Object", &Next_Object_True::Next_Object);
}

void Next_Object_True::OnTriggerEnter(engine::Collider& other) {
  if (!career::body_has_tag(other, "Player")) return;
  career::set_shown(Next_Object, true);
  game_object().set_active(false);
}
