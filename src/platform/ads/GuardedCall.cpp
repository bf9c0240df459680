/*
 * Runs a callback inside a catch-all, so an exception from it ends in the error log instead of
 * unwinding into the caller.
 */
#include "platform/ads/GuardedCall.h"

#include <exception>

#include "platform/log/Log.h"

namespace engine::ads {

void guarded_call(std::string_view what, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log_error("Ad callback {} failed: {}", what, e.what());
  } catch (...) {
    log_error("Ad callback {} failed with an unknown exception", what);
  }
}

}  // namespace engine::ads
