/*
 * Provides components that write each callback to a static journal, so tests can compare the order
 * of calls across objects. Scenes and buttons reach the fields and methods by the names registered
 * in the schema, and the journal keeps growing until a test clears it.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace engine::test {

/// Records every callback it receives as "name:Hook" into one shared journal.
class Probe : public Behaviour {
 public:
  int counter = 0;
  Ref<GameObject> other;
  std::vector<Ref<GameObject>> others;
  static std::vector<std::string> journal;

  static void describe(Schema<Probe>& s) {
    s.field("counter", &Probe::counter)
        .field("other", &Probe::other)
        .field("others", &Probe::others)
        .method("Bump", &Probe::Bump)
        .method("Add", &Probe::Add)
        .method("UseOther", &Probe::UseOther)
        .sequence("Ticker", &Probe::Ticker)
        .static_field("journal_size", &journal_size);
  }

  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }

  void Bump() {
    ++counter;
    note("Bump");
  }
  void Add(int n) { counter += n; }
  // The name is read before anything is noted, so a missing reference throws and leaves no journal
  // line.
  void UseOther() { note("UseOther:" + other->name()); }
  // Never finishes by itself: it notes one tick per resumed frame until something outside ends it.
  Sequence Ticker() {
    for (;;) {
      note("Tick");
      co_await next_frame();
    }
  }
  // A plain registered number for testing static resets; it does not follow the journal's length.
  static int journal_size;

 protected:
  void note(const std::string& hook) { journal.push_back(name() + ":" + hook); }
};

/// A probe that runs its start step before every default-ordered component.
class EarlyProbe : public Probe {
 public:
  static void describe(Schema<EarlyProbe>& s) { s.inherits<Probe>().order(-10); }
};

/// Journal lines that end with `hook`, in order.
std::vector<std::string> journal_of(const std::string& hook);

}  // namespace engine::test
