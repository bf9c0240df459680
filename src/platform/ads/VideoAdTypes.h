#pragma once

#include <string_view>

namespace engine::ads {

/// Why the video network failed to initialise.
enum class VideoInitError { Internal, InvalidArgument };

/// Why a placement failed to load.
enum class VideoLoadError { NotInitialised, InvalidArgument, NoFill, NoConnection, Internal };

/// Why a placement failed to show.
enum class VideoShowError { NotInitialised, NotReady, AlreadyShowing, NoConnection, Internal };

/// How a shown video ended; Unknown when playback broke off and the network cannot tell.
enum class VideoCompletionState { Completed, Skipped, Unknown };

// Inside a component these must be called qualified, engine::ads::name(error): the component's
// own name() member hides them from unqualified lookup.

/// Name of an initialisation error kind for log lines.
std::string_view name(VideoInitError error);
/// Name of a load error kind for log lines.
std::string_view name(VideoLoadError error);
/// Name of a show error kind for log lines.
std::string_view name(VideoShowError error);
/// Name of a completion state for log lines.
std::string_view name(VideoCompletionState state);

}  // namespace engine::ads
