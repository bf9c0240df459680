#include "platform/prefs/PlayerStore.h"

#include <stdexcept>

namespace engine {
namespace {

const bool registered =
    (Engine::add_subsystem_factory([](Engine&) { return std::make_unique<PlayerStore>(); }), true);

}  // namespace

PlayerStore& PlayerStore::of(Engine& engine) {
  auto* store = engine.subsystem<PlayerStore>();
  if (store == nullptr) throw std::logic_error("the engine has no preference store");
  return *store;
}

// Opened on first use, so that a program which hands over the player's file never opens a
// throwaway store first.
Prefs& PlayerStore::prefs() {
  if (!prefs_) prefs_ = Prefs::open_memory();
  return *prefs_;
}

void PlayerStore::use(std::shared_ptr<Prefs> prefs) {
  prefs_ = std::move(prefs);
}

Prefs& prefs() {
  return prefs(Engine::current());
}

Prefs& prefs(Engine& engine) {
  return PlayerStore::of(engine).prefs();
}

void use_prefs(Engine& engine, std::shared_ptr<Prefs> prefs) {
  PlayerStore::of(engine).use(std::move(prefs));
}

}  // namespace engine
