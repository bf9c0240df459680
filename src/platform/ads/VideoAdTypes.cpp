/*
 * Gives the video-ad enums their log words, each overload looking its value up in its own table
 * through one shared helper.
 */
#include "platform/ads/VideoAdTypes.h"

#include <array>

#include "platform/ads/EnumNames.h"

namespace engine::ads {
namespace {

// Each table lists one word per enumerator in the order the header declares them, so adding,
// removing or reordering an enumerator means changing its table in the same way.
constexpr std::array<std::string_view, 2> kInitErrors = {"Internal", "InvalidArgument"};
constexpr std::array<std::string_view, 5> kLoadErrors = {"NotInitialised", "InvalidArgument",
                                                         "NoFill", "NoConnection", "Internal"};
constexpr std::array<std::string_view, 5> kShowErrors = {
    "NotInitialised", "NotReady", "AlreadyShowing", "NoConnection", "Internal"};
constexpr std::array<std::string_view, 3> kStates = {"Completed", "Skipped", "Unknown"};

}  // namespace

std::string_view name(VideoInitError error) {
  return detail::enum_name(error, kInitErrors);
}
std::string_view name(VideoLoadError error) {
  return detail::enum_name(error, kLoadErrors);
}
std::string_view name(VideoShowError error) {
  return detail::enum_name(error, kShowErrors);
}
std::string_view name(VideoCompletionState state) {
  return detail::enum_name(state, kStates);
}

}  // namespace engine::ads
