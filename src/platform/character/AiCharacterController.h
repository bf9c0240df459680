#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Character;
class GameObject;

/// Drives a `Character` on the same object: chases its target when it comes within `chaseRange`,
/// hits it at `attackRange` for `damagePerSecond`, and walks its patrol points otherwise. A game
/// subclass extends the two virtual points: choosing the target and telling whether it lives.
class AiCharacterController : public Behaviour {
 public:
  Ref<GameObject> target;  ///< what it chases; found by `targetTag` when empty
  std::string targetTag = "Player";
  float chaseRange = 12.0f;  ///< metres on the ground
  float attackRange = 1.5f;  ///< metres on the ground
  float damagePerSecond = 10.0f;
  std::vector<Ref<GameObject>> patrolPoints;  ///< walked in order, round and round

  /// What the controller is doing this frame.
  enum class State { Idle, Patrol, Chase, Attack, Dead };

  template <typename S>
  static void describe(S& s) {
    s.field("target", &AiCharacterController::target)
        .field("targetTag", &AiCharacterController::targetTag)
        .field("chaseRange", &AiCharacterController::chaseRange)
        .field("attackRange", &AiCharacterController::attackRange)
        .field("damagePerSecond", &AiCharacterController::damagePerSecond)
        .field("patrolPoints", &AiCharacterController::patrolPoints);
  }

  void Update() override;

  /// The state of the last update.
  State state() const { return state_; }
  /// The character this controller walks (on the same object), or null.
  Character* character() const;

 protected:
  /// Chooses the target; runs at the start of every update, also while this character is dead.
  /// The default keeps a live target and otherwise takes the first active object tagged
  /// `targetTag`.
  virtual void choose_target();
  /// Whether the target is still worth chasing: it exists, is active, and its character (if it has
  /// one) is not dead. Asked on every update that has a target.
  virtual bool is_target_alive();

 private:
  void attack(Character& self, GameObject& victim);
  void patrol(Character& self);

  State state_ = State::Idle;
  std::size_t patrol_index_ = 0;
};

}  // namespace engine
