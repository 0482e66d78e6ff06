/*
 * Plays a camera from memory. Setters either replace one item of the latest status through change
 * or store a mode in a member, and then republish the status; connect, close and stopLiveView
 * publish nothing. Pictures take a second path: startLiveView starts a repeating timer whose tick
 * renders the rig's shared optics to a JPEG and publishes it as a frame, until stopLiveView, close
 * or dispose drops the timer.
 */
#include "camera/drivers/virtual_camera.h"

#include <algorithm>

#include "platform/core/log.h"

namespace orvane::camera {
namespace {

// Each code packs a fraction, numerator in the upper bits and denominator in the low 16, and the
// list runs from the longest time to the shortest. The shift binds tighter than the `|`, so 1/125
// s is 0x10000 | 0x7D = 0x1007D.
std::vector<std::int64_t> makeShutterChoices() {
  std::vector<std::int64_t> codes;
  for (std::int64_t seconds : {30, 25, 20, 15, 13, 10, 8, 6, 5, 4, 3, 2, 1}) codes.push_back(seconds << 16 | 1);
  // Tenths of a second keep 10 as the denominator: 0.8 s is 8 << 16 | 10 = 0x8000A.
  for (std::int64_t tenths : {8, 6, 5, 4}) codes.push_back(tenths << 16 | 10);
  for (std::int64_t denominator : {3,    4,    5,    6,    8,    10,   13,   15,   20,   25,   30,   40,
                                    50,   60,   80,   100,  125,  160,  200,  250,  320,  400,  500,  640,
                                    800,  1000, 1250, 1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000}) {
    codes.push_back(std::int64_t{1} << 16 | denominator);
  }
  return codes;
}

}  // namespace

const std::vector<std::int64_t>& virtualIsoChoices() {
  static const std::vector<std::int64_t> choices = {50,   64,   80,   100,  125,  160,   200,   250,   320,
                                                     400,  500,  640,  800,  1000, 1250,  1600,  2000,  2500,
                                                     3200, 4000, 5000, 6400, 8000, 10000, 12800, 25600, 51200};
  return choices;
}

const std::vector<std::int64_t>& virtualApertureChoices() {
  static const std::vector<std::int64_t> choices = {140, 160, 180, 200,  220,  250,  280,  320,  350,
                                                     400, 450, 500, 560,  630,  710,  800,  900,  1000,
                                                     1100, 1300, 1400, 1600, 1800, 2000, 2200};
  return choices;
}

const std::vector<std::int64_t>& virtualShutterChoices() {
  static const std::vector<std::int64_t> choices = makeShutterChoices();
  return choices;
}

// The ISO, aperture and shutter set here must each occur in the matching choice list: 400, 800
// (f/8) and 1/125 s do.
CameraStatus VirtualCamera::startingStatus() {
  CameraStatus status;
  status.iso = 400;
  status.aperture = 800;
  // 1/125 s as the choice list writes it, so the wheel can turn from it.
  status.shutter = 0x1007D;
  status.batteryLevel = 87;
  status.movieRecording = false;
  status.isoChoices = virtualIsoChoices();
  status.apertureChoices = virtualApertureChoices();
  status.shutterChoices = virtualShutterChoices();
  status.focusArea = 1;
  status.focusAreaWritable = true;
  status.focusDistance = 8000;
  status.magnification = 0;
  status.magnifierAvailable = true;
  status.focusPosition = 100;
  return status;
}

VirtualCamera::VirtualCamera(std::shared_ptr<VirtualRig> rig, std::string name, CameraClock& clock)
    : rig_(std::move(rig)), name_(std::move(name)), clock_(clock) {
  // Published at construction so that latestStatus already holds these values for the first
  // setter, which changes one item and keeps the rest.
  publishStatus(startingStatus());
}

VirtualCamera::~VirtualCamera() = default;

VirtualOpticsState& VirtualCamera::optics() {
  // The pointer is shared with the rig and not a copy of the optics, so a focuser move or image
  // offset made elsewhere shows in the next rendered frame.
  if (!optics_) optics_ = rig_->optics();
  return *optics_;
}

// Every operation of the virtual body ends here, changed or not, so that
// the screens and tools following it hear of each one.
void VirtualCamera::publishVirtualStatus(const CameraStatus& status) { republishStatus(status); }

// The setters pass a temporary that dies when their call returns. That works because a QCoro::Task
// starts running at once and this body never suspends; a co_await before `changes` is used would
// leave the reference dangling.
QCoro::Task<> VirtualCamera::change(const CameraStatusChanges& changes) {
  publishVirtualStatus(latestStatus().copyWith(changes));
  co_return;
}

QCoro::Task<> VirtualCamera::connect() {
  connected_ = true;
  co_return;
}

QCoro::Task<> VirtualCamera::close() {
  liveViewTimer_.reset();
  connected_ = false;
  co_return;
}

void VirtualCamera::dispose() {
  liveViewTimer_.reset();
  connected_ = false;
  CameraDriver::dispose();
}

QCoro::Task<CameraStatus> VirtualCamera::readStatus() {
  publishVirtualStatus(latestStatus());
  co_return CameraStatus(latestStatus());
}

QCoro::Task<> VirtualCamera::pressShutter(bool pressed, bool) {
  // A frame is exposed when the shutter goes down, as on a body.
  if (pressed && !shutterDown_) {
    ++framesExposed_;
    platform::logLine("ridizu: demo camera exposed frame " + std::to_string(framesExposed_));
  }
  // Remembering the position makes only the change from up to down count: press, press, release,
  // press exposes two frames.
  shutterDown_ = pressed;
  publishVirtualStatus(latestStatus());
  co_return;
}

QCoro::Task<> VirtualCamera::pressAutofocus(bool) {
  publishVirtualStatus(latestStatus());
  co_return;
}

QCoro::Task<> VirtualCamera::autofocusOnce() {
  publishVirtualStatus(latestStatus());
  co_return;
}

QCoro::Task<> VirtualCamera::setMovieRecord(bool recording) { return change({.movieRecording = recording}); }

QCoro::Task<> VirtualCamera::setIso(std::int64_t code) { return change({.iso = code}); }

QCoro::Task<> VirtualCamera::setShutterSpeed(std::int64_t code) { return change({.shutter = code}); }

QCoro::Task<> VirtualCamera::setAperture(std::int64_t code) { return change({.aperture = code}); }

QCoro::Task<> VirtualCamera::setFocusMode(std::int64_t value) {
  // The mode lives in the driver and not in the status, so the republished status is unchanged;
  // isManualFocus reads it from here.
  focusMode_ = value;
  publishVirtualStatus(latestStatus());
  co_return;
}

QCoro::Task<> VirtualCamera::stepFocus(int steps) {
  // Steps scale the present distance, so they do not undo each other exactly: from 8000, +1 gives
  // 8400 and -1 then gives 7980. At -20 steps the factor reaches 0, and the clamp holds the result
  // at 300.
  const double distance = latestStatus().focusDistance.value_or(8000);
  return change({.focusDistance = std::clamp(distance * (1 + 0.05 * steps), 300.0, 100000.0)});
}

QCoro::Task<> VirtualCamera::setExposureMode(std::int64_t value) {
  exposureMode_ = value;
  publishVirtualStatus(latestStatus());
  co_return;
}

QCoro::Task<> VirtualCamera::setDriveMode(std::int64_t value) {
  driveMode_ = value;
  publishVirtualStatus(latestStatus());
  co_return;
}

QCoro::Task<> VirtualCamera::startLiveView() {
  // A second start keeps the running timer, so frames never come at double rate.
  if (!liveViewTimer_) liveViewTimer_ = clock_.start(kLiveViewPeriod, true, [this] { virtualLiveViewTick(); });
  publishVirtualStatus(latestStatus());
  co_return;
}

QCoro::Task<> VirtualCamera::stopLiveView() {
  liveViewTimer_.reset();
  co_return;
}

void VirtualCamera::virtualLiveViewTick() {
  // Checked before rendering, so that no JPEG is drawn and encoded when nobody would receive it.
  if (!frameStream().hasListener() || frameStream().isClosed()) return;
  const QByteArray jpeg = optics().renderPreviewJpeg();
  publishFrame(std::vector<std::uint8_t>(jpeg.begin(), jpeg.end()));
}

}  // namespace orvane::camera
