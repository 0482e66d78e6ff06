#include "camera/search/camera_search.h"

#include <memory>
#include <set>

#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

std::vector<FoundCamera> mergeCameraSearchResults(const std::map<CameraSearchSource, std::vector<FoundCamera>>& results) {
  std::vector<FoundCamera> merged;
  std::set<std::string> taken;
  for (const auto& [source, cameras] : results) {
    for (const FoundCamera& camera : cameras) {
      if (taken.insert(savedCameraIdOf(camera)).second) merged.push_back(camera);
    }
  }
  return merged;
}

namespace {

const char* sourceWord(CameraSearchSource source) {
  switch (source) {
    case CameraSearchSource::usb: return "usb";
    case CameraSearchSource::wifi: return "wifi";
    case CameraSearchSource::ble: return "ble";
  }
  return "?";
}

struct SearchState {
  std::map<CameraSearchSource, std::vector<FoundCamera>> results;
  std::function<void(const std::vector<FoundCamera>&)> update;
};

QCoro::Task<> runSearch(CameraSearchSource source, CameraSearchRun run, std::shared_ptr<SearchState> state) {
  std::vector<FoundCamera> found;
  if (run) {
    try {
      found = co_await run();
    } catch (...) {
      platform::logLine(std::string("ridizu[find]: ") + sourceWord(source) +
                        " sweep failed: " + platform::describeError(std::current_exception()));
    }
  }
  state->results[source] = std::move(found);
  if (state->update) state->update(mergeCameraSearchResults(state->results));
}

}  // namespace

QCoro::Task<std::vector<FoundCamera>> findCameras(CameraSearches searches,
                                                  std::function<void(const std::vector<FoundCamera>&)> update) {
  auto state = std::make_shared<SearchState>();
  state->update = std::move(update);
  // Each search starts as it is called, so the three run at once.
  QCoro::Task<> usb = runSearch(CameraSearchSource::usb, std::move(searches.usb), state);
  QCoro::Task<> wifi = runSearch(CameraSearchSource::wifi, std::move(searches.wifi), state);
  QCoro::Task<> ble = runSearch(CameraSearchSource::ble, std::move(searches.ble), state);
  co_await std::move(usb);
  co_await std::move(wifi);
  co_await std::move(ble);
  co_return mergeCameraSearchResults(state->results);
}

}  // namespace orvane::camera
