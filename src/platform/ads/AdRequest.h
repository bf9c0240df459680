#pragma once

namespace engine::ads {

/// What a display-network ad is loaded with. The game asks without targeting or extras, so a
/// request carries nothing yet; it stays a type of its own so that targeting can be added later
/// without touching every caller.
struct AdRequest {
  /// Builds a request; the one it builds has no targeting and no extras.
  class Builder {
   public:
    /// The request built so far.
    AdRequest build() const { return AdRequest{}; }
  };
};

}  // namespace engine::ads
