#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/ads/FullScreenAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ads/VideoInitializationListener.h"
#include "platform/ads/VideoLoadListener.h"
#include "platform/ads/VideoShowListener.h"
#include "platform/log/Log.h"

namespace ads_test {

using namespace engine::ads;

/// A component that hears all three video listener interfaces, writing each callback as a line
/// ("OnVideoAdLoaded Rewarded_Android"); it throws from the callback named in `throw_in`.
class VideoRecorder : public VideoInitializationListener,
                      public VideoLoadListener,
                      public VideoShowListener {
 public:
  std::vector<std::string> heard;
  std::string throw_in;

  void OnInitializationComplete() override { hear("OnInitializationComplete", ""); }
  void OnInitializationFailed(VideoInitError error, const std::string&) override {
    hear("OnInitializationFailed", name(error));
  }
  void OnVideoAdLoaded(const std::string& placement) override {
    hear("OnVideoAdLoaded", placement);
  }
  void OnVideoAdFailedToLoad(const std::string& placement, VideoLoadError error,
                             const std::string&) override {
    hear("OnVideoAdFailedToLoad", fmt::format("{} {}", placement, name(error)));
  }
  void OnVideoAdShowFailure(const std::string& placement, VideoShowError error,
                            const std::string&) override {
    hear("OnVideoAdShowFailure", fmt::format("{} {}", placement, name(error)));
  }
  void OnVideoAdShowStart(const std::string& placement) override {
    hear("OnVideoAdShowStart", placement);
  }
  void OnVideoAdShowClick(const std::string& placement) override {
    hear("OnVideoAdShowClick", placement);
  }
  void OnVideoAdShowComplete(const std::string& placement, VideoCompletionState state) override {
    hear("OnVideoAdShowComplete", fmt::format("{} {}", placement, name(state)));
  }

 private:
  void hear(std::string_view callback, std::string_view detail) {
    heard.push_back(detail.empty() ? std::string(callback)
                                   : fmt::format("{} {}", callback, detail));
    if (callback == throw_in) throw std::runtime_error(fmt::format("boom in {}", callback));
  }
};

/// A subscriber to a display ad's events, writing each as a line ("opening", "reward 10 coins").
struct DisplayRecorder {
  std::vector<std::string> heard;
};

/// Subscribes `recorder` (held weakly) to every event of `ad`.
inline void listen(const std::shared_ptr<DisplayRecorder>& recorder, FullScreenAd& ad) {
  DisplayRecorder* r = recorder.get();
  ad.on_loaded.subscribe(recorder, [r] { r->heard.push_back("loaded"); });
  ad.on_failed_to_load.subscribe(
      recorder, [r](const std::string& m) { r->heard.push_back("failed to load: " + m); });
  ad.on_opening.subscribe(recorder, [r] { r->heard.push_back("opening"); });
  ad.on_failed_to_show.subscribe(
      recorder, [r](const std::string& m) { r->heard.push_back("failed to show: " + m); });
  ad.on_closed.subscribe(recorder, [r] { r->heard.push_back("closed"); });
}

/// Also subscribes `recorder` to the earned-reward event of a rewarded ad.
inline void listen(const std::shared_ptr<DisplayRecorder>& recorder, RewardedAd& ad) {
  listen(recorder, static_cast<FullScreenAd&>(ad));
  DisplayRecorder* r = recorder.get();
  ad.on_earned_reward.subscribe(recorder, [r](const Reward& reward) {
    r->heard.push_back(fmt::format("reward {} {}", reward.amount, reward.type));
  });
}

/// Error lines written to the log since the test began.
inline std::vector<std::string> logged_errors() {
  std::vector<std::string> errors;
  for (const auto& line : engine::Log::lines()) {
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  }
  return errors;
}

/// Starts every test with a quiet, empty log.
class AdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::set_quiet(true);
    engine::Log::clear();
  }
};

}  // namespace ads_test
