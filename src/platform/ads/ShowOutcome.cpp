/*
 * Converts show outcomes to and from text through one table in enumerator order, so "skipped"
 * matches index 1 and becomes Skipped.
 */
#include "platform/ads/ShowOutcome.h"

#include <array>

#include "platform/ads/EnumNames.h"

namespace engine::ads {
namespace {

constexpr std::array<std::string_view, 3> kNames = {"Completed", "Skipped", "Failed"};

}  // namespace

std::string_view name(ShowOutcome outcome) {
  return detail::enum_name(outcome, kNames);
}

std::optional<ShowOutcome> show_outcome_from_name(std::string_view text) {
  return detail::enum_from_name<ShowOutcome>(text, kNames);
}

}  // namespace engine::ads
