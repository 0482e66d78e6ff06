#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera_capture_fetch.h"
#include "camera/camera_error.h"
#include "camera/connections/scripted_camera_driver.h"
#include "platform/core/completer.h"

namespace orvane::camera::testing {

// A scripted body that hands its captures back: whether it can and agrees,
// gates that hold its arming or fetch, and what the fetch answers.
class CaptureFetchBody : public ScriptedCameraDriver, public CameraCaptureFetch {
 public:
  explicit CaptureFetchBody(std::string name = "Fetch body") : ScriptedCameraDriver(std::move(name)) {}

  bool fetchable = true;
  bool agrees = true;
  std::optional<std::string> prepareFailure;
  std::optional<platform::Completer<void>> prepareGate;
  std::optional<platform::Completer<void>> fetchGate;
  std::optional<std::vector<std::uint8_t>> picture = std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xD9};
  std::optional<std::string> fetchFailure;
  // "prepare", "release" and "fetch" in the order they came.
  std::vector<std::string> calls;

  CameraCaptureFetch* captureFetch() override { return this; }
  bool canFetchCaptures() const override { return fetchable; }
  QCoro::Task<bool> prepareCaptureFetch() override {
    calls.push_back("prepare");
    if (prepareGate) co_await *prepareGate;
    if (prepareFailure) throw CameraError(CameraErrorKind::failed, *prepareFailure);
    co_return agrees;
  }
  QCoro::Task<> releaseCaptureFetch() override {
    calls.push_back("release");
    co_return;
  }
  QCoro::Task<std::optional<std::vector<std::uint8_t>>> fetchLatestCapture() override {
    calls.push_back("fetch");
    if (fetchGate) co_await *fetchGate;
    if (fetchFailure) throw CameraError(CameraErrorKind::failed, *fetchFailure);
    co_return std::optional<std::vector<std::uint8_t>>(picture);  // a copy: the script keeps its picture
  }
};

}  // namespace orvane::camera::testing
