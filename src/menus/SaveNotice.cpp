/*
 * Compares the notice's visibility with the store's saving state every frame, and switches it only
 * when the two differ.
 */
#include "menus/SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PlayerStore.h"

ENGINE_REGISTER(SaveNotice);

void SaveNotice::describe(engine::Schema<SaveNotice>& s) {
  s.field("Notice", &SaveNotice::Notice);
}

void SaveNotice::Update() {
  const bool unsaved = !engine::prefs().saving();
  if (Notice && Notice->active_self() != unsaved) Notice->set_active(unsaved);
}
