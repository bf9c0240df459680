#pragma once

#include <optional>
#include <string_view>

namespace engine::ads {

/// How a simulated full-screen ad ends: watched to the end, skipped or closed early, or broken off.
/// A video reports these as the completion states Completed, Skipped and Unknown; a display ad
/// closes in every case and pays its reward only when completed.
enum class ShowOutcome { Completed, Skipped, Failed };

/// Name of an outcome ("Completed", "Skipped", "Failed").
std::string_view name(ShowOutcome outcome);
/// The outcome with this name, in any letter case; empty for an unknown name.
std::optional<ShowOutcome> show_outcome_from_name(std::string_view text);

}  // namespace engine::ads
