#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QSize>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace orvane::viewfinder {

// The state of the application's camera permission.
enum class CameraPermissionStatus { granted, denied, restricted, permanentlyDenied };
// "granted", "denied", "restricted", "permanentlyDenied".
const char* cameraPermissionName(CameraPermissionStatus status);

// Which way a device camera looks.
enum class CameraFacing { back, front, external };

// One camera of the device.
struct DeviceCameraDescription {
  std::string id;
  std::string name;
  CameraFacing facing = CameraFacing::back;
};

// How a controller is made: the resolution preset of its preview, whether it
// records sound and the format of the images it streams.
struct CameraControllerOptions {
  enum class Resolution { low, medium, high, max };
  enum class ImageFormat { yuv420, bgra8888, jpeg };
  Resolution resolution = Resolution::high;
  bool enableAudio = false;
  ImageFormat imageFormat = ImageFormat::yuv420;
  friend bool operator==(const CameraControllerOptions&, const CameraControllerOptions&) = default;
};

// The device orientations a capture can be locked to.
enum class CaptureOrientation { portraitUp, landscapeLeft, portraitDown, landscapeRight };

// A started device camera: its live picture and zoom. Created by the camera
// service; used on the UI loop.
class ArCameraController {
 public:
  virtual ~ArCameraController() = default;

  virtual const DeviceCameraDescription& description() const = 0;
  // Opens the camera; fails when it cannot be opened.
  virtual QCoro::Task<> initialize() = 0;
  virtual bool isInitialized() const = 0;
  // The sensor's preview size (landscape), once known.
  virtual std::optional<QSize> previewSize() const = 0;
  virtual double minZoomLevel() const = 0;
  virtual double maxZoomLevel() const = 0;
  virtual QCoro::Task<> setZoomLevel(double zoom) = 0;
  // Keeps the captured pictures in one orientation whatever the device does;
  // may fail where the camera cannot.
  virtual QCoro::Task<> lockCaptureOrientation(CaptureOrientation orientation) = 0;
  // Waits until the preview stream delivers pictures.
  virtual QCoro::Task<> startPreviewStream() = 0;
  // Closes the camera; may fail.
  virtual QCoro::Task<> dispose() = 0;
  // A view of the live picture (owned by `parent`), turned by a half turn
  // when asked.
  virtual QWidget* createPreviewView(QWidget* parent, bool halfTurn) = 0;
  // Whether a still picture is being taken now.
  virtual bool isTakingPicture() const { return false; }
  // Takes a still picture: the bytes of its encoded file. A camera that
  // cannot take one fails.
  virtual QCoro::Task<QByteArray> takePicture();
};

// The device's cameras and the permission to use them.
class DeviceCameraService {
 public:
  virtual ~DeviceCameraService() = default;

  virtual QCoro::Task<CameraPermissionStatus> checkPermission() = 0;
  virtual QCoro::Task<CameraPermissionStatus> requestPermission() = 0;
  virtual QCoro::Task<std::vector<DeviceCameraDescription>> availableCameras() = 0;
  virtual std::unique_ptr<ArCameraController> createController(const DeviceCameraDescription& camera,
                                                               const CameraControllerOptions& options) = 0;
  // Opens the application's page in the system settings.
  virtual void openAppSettings() = 0;
};

// The process's camera service: the desktop one (which has no camera) unless
// start-up or a test installed another. UI thread only.
DeviceCameraService& deviceCameraService();
// Installs `service` (none: back to the desktop one); answers the previous one.
std::shared_ptr<DeviceCameraService> setDeviceCameraService(std::shared_ptr<DeviceCameraService> service);

}  // namespace orvane::viewfinder
