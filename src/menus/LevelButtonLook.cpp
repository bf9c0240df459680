/*
 * Dresses level buttons by writing to their child objects and components, each looked up on the
 * spot and skipped if absent. apply() first locks the whole list and then unlocks the leading part
 * that the record allows. The result therefore depends on the record alone, and calling it again
 * with a lower record closes buttons that were open.
 */
#include "menus/LevelButtonLook.h"

#include <string_view>

#include "platform/core/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/UnlockRange.h"

namespace {

constexpr int kFirstLabel = 0;
constexpr int kSecondLabel = 1;
constexpr int kStatus = 2;
constexpr int kLockMark = 3;

// Gives null both for a missing child and for a child without a Text, so callers need one check.
engine::Text* text_of(engine::GameObject& button, int child) {
  engine::GameObject* c = button.child(child);
  return c ? c->get_component<engine::Text>() : nullptr;
}

void recolour_labels(engine::GameObject& button, const engine::Color& colour) {
  for (int child : {kFirstLabel, kSecondLabel}) {
    if (engine::Text* t = text_of(button, child)) t->color = colour;
  }
}

void set_status(engine::GameObject& button, std::string_view status, const engine::Color& colour) {
  if (engine::Text* t = text_of(button, kStatus)) {
    t->text = status;
    t->color = colour;
  }
}

void show_lock_mark(engine::GameObject& button, bool shown) {
  if (engine::GameObject* mark = button.child(kLockMark)) mark->set_active(shown);
}

void set_picture(engine::GameObject& button, const engine::Ref<engine::Sprite>& picture) {
  if (auto* image = button.get_component<engine::Image>()) image->sprite = picture;
}

void set_pressable(engine::GameObject& button, bool pressable) {
  if (auto* b = button.get_component<engine::Button>()) b->set_interactable(pressable);
}

}  // namespace

void LevelButtonLook::lock(engine::GameObject& button, const engine::Ref<engine::Sprite>& picture) {
  set_status(button, "Locked", engine::Color::white());
  recolour_labels(button, engine::Color::grey());
  set_pressable(button, false);
  set_picture(button, picture);
  show_lock_mark(button, true);
}

void LevelButtonLook::unlock(engine::GameObject& button,
                             const engine::Ref<engine::Sprite>& picture) {
  set_status(button, "Unlocked", engine::Color::black());
  recolour_labels(button, engine::Color::green());
  set_picture(button, picture);
  show_lock_mark(button, false);
  set_pressable(button, true);
}

void LevelButtonLook::apply(const std::vector<engine::Ref<engine::GameObject>>& buttons, int record,
                            const engine::Ref<engine::Sprite>& locked,
                            const engine::Ref<engine::Sprite>& unlocked) {
  // An empty entry is skipped but keeps its index, so a gap in the list does not shift the levels
  // of the buttons after it.
  for (const auto& button : buttons) {
    if (button) lock(*button, locked);
  }
  // With eight buttons and a record of 2, three are opened: 0, 1 and 2. The loop below indexes
  // without a check and relies on this count staying within the list size.
  const int open = progress::unlocked_count(record, static_cast<int>(buttons.size()));
  for (int i = 0; i < open; ++i) {
    if (const auto& button = buttons[static_cast<std::size_t>(i)]) unlock(*button, unlocked);
  }
}
