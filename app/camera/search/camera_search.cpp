/*
 * Runs three camera searches side by side and merges their finds into one list. Each result goes
 * through the state's store, which rebuilds the merged list and passes it to the progress
 * callback; the sweeps share that state by shared pointer.
 */
#include "camera/search/camera_search.h"

#include <memory>
#include <utility>

#include "camera/search/sweep_reports.h"

namespace orvane::camera {

namespace {

struct SearchState {
  SweepReports reports;
  std::vector<DiscoveredCamera> merged;
  std::function<void(const std::vector<DiscoveredCamera>&)> progress;

  void store(CameraLink link, std::vector<DiscoveredCamera> cameras) {
    merged = mergeSweepReports(reports, link, std::move(cameras));
    // An empty std::function throws when called, and the callback is optional.
    if (progress) progress(merged);
  }
};

QCoro::Task<> runListSweep(CameraLink link, CameraSweep sweep, std::shared_ptr<SearchState> state) {
  state->store(link, co_await sweep());
}

}  // namespace

QCoro::Task<std::vector<DiscoveredCamera>> searchAllLinks(
    std::function<void(const std::vector<DiscoveredCamera>&)> progress, CameraSweeps sweeps) {
  auto state = std::make_shared<SearchState>();
  state->progress = std::move(progress);
  // Each sweep starts as it is called, so the three run at once.
  QCoro::Task<> usb = runListSweep(CameraLink::usb, std::move(sweeps.usb), state);
  QCoro::Task<> wifi = runListSweep(CameraLink::wifi, std::move(sweeps.wifi), state);
  QCoro::Task<> ble =
      sweeps.ble([state](const std::vector<DiscoveredCamera>& cameras) { state->store(CameraLink::ble, cameras); });
  // The order of the awaits does not delay results: a Wi-Fi sweep that ends first is stored while
  // USB is still awaited.
  co_await std::move(usb);
  co_await std::move(wifi);
  co_await std::move(ble);
  co_return std::as_const(state->merged);
}

}  // namespace orvane::camera
