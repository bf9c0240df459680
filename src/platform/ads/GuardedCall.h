#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine::ads {

/// Runs one ad callback into game code; an exception it throws is logged at error level with
/// `what` naming the callback, and the caller goes on with the next callback.
void guarded_call(std::string_view what, const std::function<void()>& call);

/// Calls `call(listener)` under guarded_call if the listener still lives; a listener whose
/// component is gone is skipped without a word, since that is the normal end of a scene.
template <typename Listener, typename Call>
void notify(const std::weak_ptr<Listener>& listener, std::string_view what, Call&& call) {
  const std::shared_ptr<Listener> alive = listener.lock();
  if (!alive) return;
  guarded_call(what, [&] { call(*alive); });
}

}  // namespace engine::ads
