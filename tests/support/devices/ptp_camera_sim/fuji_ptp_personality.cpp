#include "support/devices/ptp_camera_sim/fuji_ptp_personality.h"

#include "support/devices/ptp_camera_sim/ptp_sim_codes.h"
#include "support/devices/ptp_camera_sim/sim_control_words.h"

namespace orvane::testing::devices {

using namespace ptp_sim;

void FujiPtpPersonality::setUp(PtpCameraEngine& camera) {
  PtpSimIdentity& id = camera.identity();
  id.manufacturer = "FUJIFILM";
  id.model = "X-T5";
  id.serialNumber = "9AB12345";
  auto& p = camera.properties();
  p[0x5001] = {0x0002, false, 100, 80, {}, std::array<std::int64_t, 3>{0, 100, 1}};  // battery level
  p[0x5007] = {0x0004, true, 560, 560, {280, 320, 350, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1100, 1600}, std::nullopt};
  // Exposure time in microseconds.
  p[0x500D] = {0x0006, true, 8000, 8000, {1000000, 500000, 250000, 125000, 66666, 33333, 16666, 8000, 4000, 2000, 1000, 500, 250}, std::nullopt};
  p[0x500E] = {0x0004, false, 1, 1, {1, 2, 3, 4}, std::nullopt};  // exposure program, set by the dials
  p[0x500F] = {0x0006, true, 400, 400, {160, 200, 250, 320, 400, 500, 640, 800, 1000, 1250, 1600, 3200, 6400, 12800}, std::nullopt};
  p[0x5010] = {0x0003, true, 0, 0, {-1000, -667, -333, 0, 333, 667, 1000}, std::nullopt};  // bias, 1/1000 EV
  p[0xD38C] = {0x0004, true, 0, 0, {0, 1}, std::nullopt};  // PC mode
  p[0xD207] = {0x0004, true, 1, 1, {1, 2}, std::nullopt};  // priority mode: 1 camera, 2 USB
}

QByteArray FujiPtpPersonality::deviceInfo(PtpCameraEngine& camera) const {
  std::vector<std::uint16_t> operations = standardOperations();
  operations.push_back(kTerminateOpenCapture);
  operations.push_back(kInitiateOpenCapture);
  return camera.deviceInfo(0x0E, 100, "fujifilm.co.jp: 1.0;", operations,
                           {kObjectAddedEvent, kDevicePropChangedEvent, kCaptureCompleteEvent});
}

PtpSimReply FujiPtpPersonality::liveViewObject(PtpCameraEngine& camera, const PtpSimOperation& operation) {
  if (!captureOpen_) return respond(kInvalidObjectHandle);
  switch (operation.code) {
    case kGetObjectInfo:
      if (pollsLeft_ > 0) {
        --pollsLeft_;
        return respond(kInvalidObjectHandle);
      }
      if (!frame_) {
        PtpSimObject frame;
        frame.fileName = "LIVEVIEW.JPG";
        frame.bytes = camera.frames().nextLiveViewFrame();
        frame.imageSize = camera.frames().liveViewSize();
        frame_ = std::move(frame);
      }
      return respondWithData(PtpCameraEngine::objectInfo(*frame_));
    case kGetObject:
      if (!frame_) return respond(kInvalidObjectHandle);
      return respondWithData(frame_->bytes);
    case kDeleteObject:
      // The next frame takes its polls again.
      frame_.reset();
      pollsLeft_ = frameDelay_;
      return respond(kOk);
    default:
      return respond(kInvalidObjectHandle);
  }
}

PtpSimReply FujiPtpPersonality::answer(PtpCameraEngine& camera, const PtpSimOperation& operation) {
  const bool onFrame = !operation.parameters.empty() && operation.parameters[0] == kFujiLiveViewHandle;
  switch (operation.code) {
    case kInitiateOpenCapture:
      if (!captureOpen_) {
        captureOpen_ = true;
        frame_.reset();
        pollsLeft_ = frameDelay_;
      }
      return respond(kOk);
    case kTerminateOpenCapture:
      captureOpen_ = false;
      frame_.reset();
      return respond(kOk);
    case kGetObjectInfo:
    case kGetObject:
    case kDeleteObject:
      if (onFrame) return liveViewObject(camera, operation);
      return GenericPtpPersonality::answer(camera, operation);
    case kSetDevicePropValue:
      // The body takes no setting while its live view is open.
      if (captureOpen_) return respond(kDeviceBusy);
      return GenericPtpPersonality::answer(camera, operation);
    default:
      return GenericPtpPersonality::answer(camera, operation);
  }
}

std::optional<std::string> FujiPtpPersonality::control(PtpCameraEngine&, const std::vector<std::string>& words) {
  if (words[0] == "fuji-frame-delay") {
    frameDelay_ = static_cast<int>(controlNumber(words, 1));
    pollsLeft_ = frameDelay_;
    return "ok";
  }
  return std::nullopt;
}

}  // namespace orvane::testing::devices
