/*
 * Lets viewfinder tests run without camera hardware. A test fills in the service's fields, and
 * createController hands out a camera that the prepare hook can adjust before the code under test
 * receives it. Disposals are counted in the service through a raw pointer held by the cameras, so
 * the service has to outlive them.
 */
#pragma once

#include <QColor>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "support/solid_widget.h"
#include "viewfinder/ar/device_camera.h"

namespace orvane::viewfinder::testing {

// A camera that opens at once and shows a plain colour; the test sets its
// zoom range and which steps fail.
class SimulatedCamera : public ArCameraController {
 public:
  explicit SimulatedCamera(DeviceCameraDescription description, int* disposals, bool failDispose)
      : description_(std::move(description)), disposals_(disposals), failDispose_(failDispose) {}
  const DeviceCameraDescription& description() const override { return description_; }
  QCoro::Task<> initialize() override {
    // The hook runs before the failure check and while isInitialized() is still false, so a test
    // can inspect that state or set failInitialize from inside it.
    if (onInitialize) onInitialize();
    if (failInitialize) throw std::runtime_error("camera busy");
    initialized_ = true;
    co_return;
  }
  bool isInitialized() const override { return initialized_; }
  std::optional<QSize> previewSize() const override { return QSize(1920, 1080); }
  double minZoomLevel() const override { return minZoom; }
  double maxZoomLevel() const override { return maxZoom; }
  QCoro::Task<> setZoomLevel(double zoom) override {
    // Throws before storing, so zoom_ keeps the last accepted level. Nothing is clamped to minZoom
    // and maxZoom: 20 would be stored as 20.
    if (failZoom) throw std::runtime_error("zoom refused");
    zoom_ = zoom;
    co_return;
  }
  QCoro::Task<> lockCaptureOrientation(CaptureOrientation orientation) override {
    if (failOrientation) throw std::runtime_error("orientation refused");
    locked = orientation;
    co_return;
  }
  // With no co_ keyword this is a plain function: the exception leaves the call itself and no task
  // is returned, while the coroutines here keep theirs in the task until it is awaited.
  QCoro::Task<> startPreviewStream() override { throw std::runtime_error("stream warming up"); }
  QCoro::Task<> dispose() override {
    // Counted before the possible failure, so a disposal that throws is still in the total.
    ++*disposals_;
    if (failDispose_) throw std::runtime_error("busy");
    co_return;
  }
  QWidget* createPreviewView(QWidget* parent, bool) override {
    return new orvane::testing::SolidWidget(QColor(0x33, 0x66, 0x99), parent);
  }
  double zoom_ = 1;
  double minZoom = 1;
  double maxZoom = 8;
  bool failInitialize = false;
  bool failZoom = false;
  bool failOrientation = false;
  std::optional<CaptureOrientation> locked;
  std::function<void()> onInitialize;

 private:
  DeviceCameraDescription description_;
  bool initialized_ = false;
  int* disposals_;
  bool failDispose_;
};

// A device with the given cameras, whose permission the test grants or refuses.
class SimulatedCameraService : public DeviceCameraService {
 public:
  QCoro::Task<CameraPermissionStatus> checkPermission() override {
    ++checks;
    co_return permission;
  }
  QCoro::Task<CameraPermissionStatus> requestPermission() override {
    ++requests;
    co_return answerToRequest;
  }
  // A copy: co_return moves from a member it is given.
  QCoro::Task<std::vector<DeviceCameraDescription>> availableCameras() override {
    co_return std::vector<DeviceCameraDescription>(cameras);
  }
  std::unique_ptr<ArCameraController> createController(const DeviceCameraDescription& camera,
                                                       const CameraControllerOptions& options) override {
    // failDispose is copied into the camera, so a later change affects just the cameras created
    // after it.
    auto controller = std::make_unique<SimulatedCamera>(camera, &disposals, failDispose);
    // While the hook runs, last still points to the camera made before, or is null for the first.
    if (prepare) prepare(*controller);
    // Not an owner: the pointer dangles once the caller destroys the controller.
    last = controller.get();
    lastOptions = options;
    return controller;
  }
  void openAppSettings() override { ++settingsOpened; }

  CameraPermissionStatus permission = CameraPermissionStatus::granted;
  CameraPermissionStatus answerToRequest = CameraPermissionStatus::denied;
  std::vector<DeviceCameraDescription> cameras;
  std::function<void(SimulatedCamera&)> prepare;
  SimulatedCamera* last = nullptr;
  std::optional<CameraControllerOptions> lastOptions;
  int checks = 0;
  int requests = 0;
  int settingsOpened = 0;
  int disposals = 0;
  bool failDispose = false;
};

}  // namespace orvane::viewfinder::testing
