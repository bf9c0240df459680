#include "career/Fuel_Burning.h"

#include "career/Level_Manager.h"

ENGINE_REGISTER(Fuel_Burning);

void Fuel_Burning::OnPointerDown(engine::PointerEvent&) {
  Level_Manager::isEngineStart = true;
}

void Fuel_Burning::OnPointerUp(engine::PointerEvent&) {
  Level_Manager::isEngineStart = false;
}

// A button that goes away while held (the level is left with a finger still on the accelerator)
// never hears the release; without this the next level would burn fuel untouched.
void Fuel_Burning::OnDisable() {
  Level_Manager::isEngineStart = false;
}
