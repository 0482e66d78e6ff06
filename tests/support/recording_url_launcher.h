#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/url_launcher.h"

namespace orvane::testing {

// A URL launcher that records what it was asked to open instead of opening a
// browser, installed while the object lives. `succeeds` false answers as a
// system without any browser.
class RecordingUrlLauncher {
 public:
  struct Opened {
    std::string url;
    std::string windowName;
    bool operator==(const Opened&) const = default;
  };

  RecordingUrlLauncher() : state_(std::make_shared<State>()) {
    previous_ = platform::services::setUrlLauncher(std::make_unique<Launcher>(state_));
  }
  ~RecordingUrlLauncher() { platform::services::setUrlLauncher(std::move(previous_)); }
  RecordingUrlLauncher(const RecordingUrlLauncher&) = delete;
  RecordingUrlLauncher& operator=(const RecordingUrlLauncher&) = delete;

  const std::vector<Opened>& opened() const { return state_->opened; }
  void setSucceeds(bool succeeds) { state_->succeeds = succeeds; }

 private:
  struct State {
    std::vector<Opened> opened;
    bool succeeds = true;
  };
  class Launcher : public platform::services::UrlLauncher {
   public:
    explicit Launcher(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool openExternal(const std::string& url, const std::string& windowName) override {
      state_->opened.push_back({url, windowName});
      return state_->succeeds;
    }

   private:
    std::shared_ptr<State> state_;
  };

  std::shared_ptr<State> state_;
  std::unique_ptr<platform::services::UrlLauncher> previous_;
};

}  // namespace orvane::testing
