/*
 * Keeps one active camera and a list of parked ones that stay connected in the background, and
 * sends shutter, exposure and movie commands to the active one. A new connection first parks or
 * closes the old camera, then builds and connects a driver and makes it active. Parking, dropping
 * and disconnecting try to release a held shutter before the driver goes. Periodic status reads,
 * and extra ones when the device list changes, find bodies that stopped answering. Other work can
 * run during an await, so probes and shutter methods copy the driver pointer first and compare it
 * with the member afterwards.
 */
#include "camera/connections/camera_connection_manager.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <exception>
#include <regex>

#include "camera/connections/active_camera_driver.h"
#include "camera/drivers/camera_driver_factories.h"
#include "camera/remote/core/camera_code_values.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/ptp/host_camera_channel.h"
#include "camera/ptp/ptp_device_info_memory.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {
namespace {

CameraError stateError(const std::string& text) { return CameraError(CameraErrorKind::state, text); }

// Lets a plain function that returns a task report an error through that task instead of throwing
// from the call. The co_return is never reached, but with no co_ keyword in the body this would
// not be a coroutine.
QCoro::Task<> failed(std::string text) {
  throw stateError(text);
  co_return;
}

// encodeURIComponent: everything but the unreserved marks is percent-encoded.
std::string uriComponent(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text), "-_.!~*'()").toStdString();
}

// An empty pointer gives false, so callers may pass the active driver without checking it first.
bool isVirtual(const std::shared_ptr<CameraDriver>& driver) {
  return dynamic_cast<const VirtualCamera*>(driver.get()) != nullptr;
}

// One status read of a body: no failure when it answered, else why it did
// not. (A task cannot carry an exception_ptr itself.)
struct StatusRead {
  std::exception_ptr failure;
};

// Turns a throw into a value, so that callers can decide with plain conditions and go on awaiting,
// which C++ does not allow inside a catch block. The driver is taken by value and so stays alive
// during the read even if the manager lets go of it.
QCoro::Task<StatusRead> statusReadFailure(std::shared_ptr<CameraDriver> driver) {
  StatusRead read;
  try {
    co_await driver->readStatus();
  } catch (...) {
    read.failure = std::current_exception();
  }
  co_return read;
}

// Closes and frees a driver that is being let go; its failures do not stop
// the letting go.
QCoro::Task<> closeAndDispose(std::shared_ptr<CameraDriver> driver) {
  std::exception_ptr failure;
  try {
    co_await driver->close();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) platform::logLine("ridizu: close failed (ignored): " + platform::describeError(failure));
  driver->dispose();
}

}  // namespace

// Zero means that no exposure time is known: the status has no shutter code, the code gives no
// time, or the time is not a finite positive number. A code that stands for 0.004 seconds gives
// 4000 microseconds.
std::chrono::microseconds cameraShutterDuration(const CameraDriver& driver) {
  const std::optional<std::int64_t> code = driver.latestStatus().shutter;
  if (!code) return std::chrono::microseconds(0);
  const std::optional<double> seconds = shutterSecondsFromCode(driver.brand(), *code);
  if (!seconds || !std::isfinite(*seconds) || !(*seconds > 0)) return std::chrono::microseconds(0);
  return std::chrono::microseconds(std::llround(*seconds * 1e6));
}

CameraConnectionManager& CameraConnectionManager::instance() {
  // The setup runs once, on the first call. The listener below can hold the bare pointer because
  // the manager is never deleted.
  static CameraConnectionManager* manager = [] {
    auto* created = new CameraConnectionManager();  // kept for the life of the process
    created->setSavedCameraConnector(camera::savedCameraConnector());
    // The pages that show what the attached camera can do follow the
    // application's manager.
    static platform::ListenerHandle mirror = created->addListener([created] {
      // While a camera is connecting or the link is down the mirrored value is empty, even if a
      // driver is still stored.
      std::shared_ptr<CameraDriver> attached =
          created->linkState() == CameraLinkState::connected ? created->driver() : nullptr;
      // The manager also notifies on each status report of the camera, so the value is set only
      // when the driver differs.
      if (activeCameraDriverValue().value() != attached) activeCameraDriverValue().setValue(std::move(attached));
    });
    return created;
  }();
  return *manager;
}

// A service left null falls back to the shared one of the process. Members are initialised in the
// order of their declaration, so the clock has to be declared before the creation time, which
// reads it.
CameraConnectionManager::CameraConnectionManager(CameraConnectionServices services)
    : services_(services),
      clock_(services.clock ? *services.clock : loopCameraClock()),
      hardware_(services.hardware ? *services.hardware : common::HardwareLeaseRegistry::instance()),
      creationTime_(clock_.nowMicros()) {
  listenToHostCameraChannel();
  deviceListSubscription_ =
      hostDevicesChanged().listen([this](const std::monostate&) {
        platform::runDetached(recheckAfterDeviceListChange());
      });
}

CameraConnectionManager::~CameraConnectionManager() = default;

platform::ListenerHandle CameraConnectionManager::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] { platform::invokeReportingErrors(listener); });
}

void CameraConnectionManager::notifyListeners() { listeners_.notify(); }

void CameraConnectionManager::setLinkState(CameraLinkState state, std::optional<std::string> error) {
  // State and error are both stored before the listeners run, so that they read a matching pair.
  // The error is replaced on every call, so a state set without one clears the earlier text.
  linkState_ = state;
  lastConnectionError_ = std::move(error);
  notifyListeners();
}

// --- accessors ---------------------------------------------------------------

std::optional<std::string> CameraConnectionManager::activeCameraId() const {
  if (linkState_ != CameraLinkState::connected || !driver_) return std::nullopt;
  return activeCameraId_;
}

std::optional<CameraLink> CameraConnectionManager::activeCameraLink() const {
  // The link is stored while a connect is still running and is not cleared by a disconnect, so it
  // is told only when a connected driver stands behind it.
  if (linkState_ != CameraLinkState::connected || !driver_) return std::nullopt;
  return activeLink_;
}

std::optional<std::string> CameraConnectionManager::activeSavedCameraId() const {
  if (linkState_ != CameraLinkState::connected || !driver_) return std::nullopt;
  return activeSavedCameraId_;
}

void CameraConnectionManager::setActiveSavedCameraId(std::optional<std::string> id) {
  if (id == activeSavedCameraId_) return;
  activeSavedCameraId_ = std::move(id);
  notifyListeners();
}

int CameraConnectionManager::cameraCount() const {
  // A camera that is still connecting does not count: two parked cameras and one connecting give
  // 2, and 3 once it is connected.
  const bool connected = linkState_ == CameraLinkState::connected && driver_;
  return static_cast<int>(parked_.size()) + (connected ? 1 : 0);
}

std::vector<std::shared_ptr<const ParkedCamera>> CameraConnectionManager::parkedCameras() const {
  // This is a copy of the list, so a caller can keep walking it while cameras are parked or
  // dropped. The entries themselves are shared and go on changing.
  return {parked_.begin(), parked_.end()};
}

std::optional<CameraStatus> CameraConnectionManager::latestCameraStatus() const {
  if (!driver_) return std::nullopt;
  return driver_->latestStatus();
}

bool CameraConnectionManager::isCameraBusy() const {
  // These are the manager's own reasons for being busy, and they count even without an active
  // driver. The ones below come from the body: it is recording a movie, or it says that it takes
  // no commands.
  if (leaseTable_->current() || shotInProgress_ || latchedHoldStart_ || shutterHeld_) return true;
  if (!driver_) return false;
  if (driver_->latestStatus().movieRecording) return true;
  const std::optional<bool> accepting = driver_->acceptingCommands();
  // A driver that cannot tell whether it takes commands counts as ready.
  return accepting.has_value() && !*accepting;
}

// --- session keys ------------------------------------------------------------

std::optional<std::string> CameraConnectionManager::deviceSerialKey(const CameraDriver& driver) const {
  const std::optional<PtpDeviceInfo> info = rememberedDeviceInfo(driver);
  if (!info) return std::nullopt;
  // Bodies without a serial send blanks or zeros; " 000 " is no serial either.
  static const std::regex zeros("^0+$");
  // Trimming serves this check only; the key below carries the serial as the body sent it.
  const std::string trimmed = QString::fromStdString(info->serialNumber).trimmed().toStdString();
  if (trimmed.empty() || std::regex_match(trimmed, zeros)) return std::nullopt;
  // Each part is escaped, so that a colon inside a name cannot pass for a separator: the model A:1
  // becomes A%3A1.
  return "ptp:" + uriComponent(info->manufacturer) + ":" + uriComponent(info->model) + ":" +
         uriComponent(info->serialNumber);
}

std::string CameraConnectionManager::cameraSessionKey() const {
  // The last resort for bodies without a usable serial. It joins the creation time of this manager
  // with the id of the connection, as in ptp-session:5000:cam3, so it lasts through parking and
  // resuming but changes with a new connection. A virtual camera or a body with a serial gets a
  // key that does not depend on either.
  const std::string fallback = "ptp-session:" + std::to_string(creationTime_) + ":";
  if (!driver_) return fallback + "none";
  if (const auto* virtualCamera = dynamic_cast<const VirtualCamera*>(driver_.get())) {
    return virtualCamera->rig().deviceKey();
  }
  if (std::optional<std::string> serial = deviceSerialKey(*driver_)) return *serial;
  return fallback + activeCameraId_.value_or("none");
}

std::string CameraConnectionManager::cameraHardwareKey() const { return "camera:" + cameraSessionKey(); }

void CameraConnectionManager::requireHardwareFree() const { hardware_.requireHardwareFree(cameraHardwareKey()); }

std::string CameraConnectionManager::nextCameraId() {
  // Ids are counted up and not given out again by this manager, so a key that ends in cam3 cannot
  // later mean another connection.
  ++idCounter_;
  return "cam" + std::to_string(idCounter_);
}

// --- connecting --------------------------------------------------------------

QCoro::Task<> CameraConnectionManager::connectWithDriver(CameraDriverFactory factory, CameraLink link) {
  // A connect asked for while another one runs ends at once and without an error, so a caller that
  // needs the outcome must look at the state. The flag is cleared on all three ways out below; one
  // that missed it would block later connects.
  if (connecting_) co_return;
  connecting_ = true;
  const std::optional<CameraLink> previousLink = activeLink_;
  std::exception_ptr failure;
  try {
    if (link == CameraLink::wifi) {
      co_await closeWifiSessions(previousLink);
    } else {
      co_await parkActiveCamera();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The active camera could not be let go, so it stays active and the new
    // one is not connected; the error is told with the state it keeps.
    const std::string text = platform::describeError(failure);
    platform::logLine("ridizu: connect failed: " + text);
    connecting_ = false;
    setLinkState(linkState_, text);
    co_return;
  }
  std::shared_ptr<CameraDriver> driver;
  try {
    // Set after the active camera is parked, so that it is parked with the
    // link it was connected over, not with the one being connected now.
    activeLink_ = link;
    co_await dropOldParkedCameras();
    setLinkState(CameraLinkState::connecting);
    driver = factory();
    co_await driver->connect();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    const std::string text = platform::describeError(failure);
    platform::logLine("ridizu: connect failed: " + text);
    // The driver is still null when the factory, or a step before it, threw; there is nothing to
    // free then.
    if (driver) driver->dispose();
    setLinkState(CameraLinkState::disconnected, text);
    connecting_ = false;
    // An active camera that was parked to make room for this connect sits at the front of the
    // list, so it is the one that comes back.
    co_await resumeNewestParkedCamera();
    co_return;
  }
  lastConnectedBrand_ = driver->brand();
  makeActive(driver, nextCameraId(), link, std::nullopt);
  connecting_ = false;
  if (sweepCapabilities_) sweepCapabilities_(driver);
}

void CameraConnectionManager::makeActive(std::shared_ptr<CameraDriver> driver, std::string id, CameraLink link,
                                         std::optional<std::string> savedCameraId) {
  driver_ = std::move(driver);
  // The number goes to the lease table with each grant and each check. It also rises when a parked
  // camera is resumed, where the driver pointer alone would look the same as before parking.
  ++connectionGeneration_;
  activeCameraId_ = std::move(id);
  activeLink_ = link;
  activeSavedCameraId_ = std::move(savedCameraId);
  statusSubscription_ = driver_->statusStream().listen([this](const CameraStatus&) { notifyListeners(); });
  // This notifies the listeners, so the driver, the ids and the link have to be in place by now.
  setLinkState(CameraLinkState::connected);
  startHeartbeat();
}

QCoro::Task<bool> CameraConnectionManager::connectSavedCamera(SavedCamera camera) {
  if (!savedCameraConnector_.choose) {
    setLinkState(CameraLinkState::disconnected, "not available");
    co_return false;
  }
  const SavedCameraConnector::Choice choice = co_await savedCameraConnector_.choose(camera);
  if (!choice.factory) {
    setLinkState(CameraLinkState::disconnected, choice.refusal);
    co_return false;
  }
  // Remember which driver this connect built: after a failed connect a
  // parked camera may be resumed, and that is not this saved camera.
  auto built = std::make_shared<std::shared_ptr<CameraDriver>>();
  co_await connectWithDriver(
      [factory = choice.factory, built] {
        *built = factory();
        return *built;
      },
      camera.link);
  // Comparing with the driver built here also gives false when connectWithDriver returned at once
  // because another connect was running: the factory was not called, so the built pointer is still
  // null and cannot equal an active driver.
  const bool connected = linkState_ == CameraLinkState::connected && driver_ && driver_ == *built;
  if (connected) setActiveSavedCameraId(camera.id);
  co_return connected;
}

QCoro::Task<> CameraConnectionManager::closeWifiSessions(std::optional<CameraLink> previousLink) {
  platform::logLine("ridizu[wifi]: closing existing Wi-Fi sessions before connect");
  // Dropping a camera erases it from the list, so the loop walks a copy. The copy also keeps the
  // entries alive across the awaits, and one that left the list meanwhile is passed over by the
  // lookup in dropParkedCamera.
  for (const std::shared_ptr<ParkedCamera>& parked : std::vector(parked_)) {
    if (parked->link == CameraLink::wifi) co_await dropParkedCamera(parked);
  }
  if (previousLink == CameraLink::wifi) {
    // With keepGoing set, the disconnect neither reports a disconnected state nor resumes a parked
    // camera, either of which would get in the way of the connect that follows.
    co_await disconnectCameraSession(true);
  } else {
    co_await parkActiveCamera();
  }
}

// Cameras are parked at the front of the list, so the one at the back has waited longest. With a
// limit of 2 and 3 cameras parked, one is dropped.
QCoro::Task<> CameraConnectionManager::dropOldParkedCameras() {
  while (static_cast<int>(parked_.size()) > kMaxParkedCameras) co_await dropParkedCamera(parked_.back());
}

// --- parking -----------------------------------------------------------------

std::shared_ptr<ParkedCamera> CameraConnectionManager::findParked(const ParkedCamera* parked) const {
  // Only addresses are compared, so a timer or a probe can ask with the pointer it kept and gets
  // null once the entry has been resumed or dropped.
  for (const std::shared_ptr<ParkedCamera>& entry : parked_) {
    if (entry.get() == parked) return entry;
  }
  return nullptr;
}

QCoro::Task<> CameraConnectionManager::parkActiveCamera() {
  if (!driver_) co_return;
  const std::shared_ptr<CameraDriver> driver = driver_;
  // A held shutter that will not release keeps the camera active: parked, it
  // would go on exposing out of sight.
  co_await releaseShutterHolds(driver);
  // If the release above threw, nothing from here on has run, and the camera keeps its heartbeat
  // and its status subscription. From here to the end nothing is awaited, so other tasks on the
  // loop do not find the camera half moved from active to parked.
  stopRunAndReleaseLease();
  heartbeat_.reset();
  statusSubscription_.remove();
  auto parked = std::make_shared<ParkedCamera>();
  // The id goes with the camera and is given back on resume, so that a body without a serial keeps
  // its session key.
  parked->id = activeCameraId_ ? *activeCameraId_ : nextCameraId();
  parked->camera = driver;
  // Kept for the resume, and because parked Wi-Fi cameras are closed before a new Wi-Fi connect
  // while only USB ones are reread when the device list changes.
  parked->link = activeLink_.value_or(CameraLink::usb);
  parked->model = driver->cameraName();
  parked->savedId = activeSavedCameraId_;
  leaseTable_->revokeLeaseOfDriver(driver.get());
  driver_.reset();
  shutterHeld_ = false;
  activeCameraId_.reset();
  activeSavedCameraId_.reset();
  parked_.insert(parked_.begin(), parked);
  startParkedHeartbeat(*parked);
  notifyListeners();
}

QCoro::Task<> CameraConnectionManager::resumeParkedCamera(std::string id) {
  const auto found =
      std::find_if(parked_.begin(), parked_.end(), [&](const auto& parked) { return parked->id == id; });
  // An id that is no longer parked is ignored, and the active camera stays as it is.
  if (found == parked_.end()) co_return;
  const std::shared_ptr<ParkedCamera> parked = *found;
  // The position is taken before the erase, which invalidates the iterator. It is needed if
  // parking fails and is then capped at the end of the list, which may have shrunk during the
  // await: place 2 in a list of one entry becomes 1.
  const auto place = found - parked_.begin();
  parked->heartbeatTimer.reset();
  parked_.erase(found);
  std::exception_ptr failure;
  try {
    co_await parkActiveCamera();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The camera that could not be parked stays active; the chosen one goes
    // back to its place in the list.
    parked_.insert(parked_.begin() + std::min<std::ptrdiff_t>(place, std::ssize(parked_)), parked);
    startParkedHeartbeat(*parked);
    std::rethrow_exception(failure);
  }
  makeActive(parked->camera, parked->id, parked->link, parked->savedId);
}

QCoro::Task<> CameraConnectionManager::resumeNewestParkedCamera() {
  if (parked_.empty()) co_return;
  co_await resumeParkedCamera(parked_.front()->id);
}

QCoro::Task<> CameraConnectionManager::dropParkedCamera(std::shared_ptr<const ParkedCamera> which) {
  // The lookup turns the caller's read-only handle into the entry that can be changed, and it ends
  // the call when the camera has already left the list.
  const std::shared_ptr<ParkedCamera> parked = findParked(which.get());
  if (!parked) co_return;
  parked->heartbeatTimer.reset();
  // Erased before the first await, so that a second drop of the same camera finds nothing and the
  // driver is closed once.
  std::erase(parked_, parked);
  std::exception_ptr failure;
  try {
    co_await releaseShutterHolds(parked->camera);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    platform::logLine("ridizu: ending the shutter of a parked camera failed (ignored): " +
                      platform::describeError(failure));
  }
  co_await closeAndDispose(parked->camera);
  notifyListeners();
}

QCoro::Task<> CameraConnectionManager::disconnectCameraSession(bool keepGoing) {
  // May be null when no camera is active. The steps below allow for that, and the disconnected
  // state is still reported.
  const std::shared_ptr<CameraDriver> driver = driver_;
  // The run is stopped before the shutter is released, the other way round from parking. Parking
  // can still fail and leave the camera active; here a failed release is only logged and the
  // camera goes in any case.
  stopRunAndReleaseLease();
  std::exception_ptr failure;
  try {
    co_await releaseShutterHolds(driver);
  } catch (...) {
    failure = std::current_exception();
  }
  // The body goes away next; a shutter it still holds ends with it.
  if (failure) {
    platform::logLine("ridizu: ending the shutter before disconnecting failed (ignored): " +
                      platform::describeError(failure));
  }
  heartbeat_.reset();
  statusSubscription_.remove();
  if (driver) leaseTable_->revokeLeaseOfDriver(driver.get());
  driver_.reset();
  shutterHeld_ = false;
  // Left when the held shutter refused its release; the camera goes anyway.
  latchedHoldStart_.reset();
  activeCameraId_.reset();
  activeSavedCameraId_.reset();
  // The members are cleared before this await, so work that runs while the body closes finds no
  // active camera.
  if (driver) co_await closeAndDispose(driver);
  // The newest parked camera takes over after the disconnect has been reported, so the link may be
  // connected again when this returns.
  if (!keepGoing) {
    setLinkState(CameraLinkState::disconnected);
    co_await resumeNewestParkedCamera();
  }
}

QCoro::Task<> CameraConnectionManager::disconnectAllCameras() {
  // The parked cameras go first. The other way round, the disconnect would find one in the list
  // and make it active.
  for (const std::shared_ptr<ParkedCamera>& parked : std::vector(parked_)) co_await dropParkedCamera(parked);
  co_await disconnectCameraSession();
}

QCoro::Task<bool> CameraConnectionManager::useVirtualCamera() {
  // Gathers the cameras to drop without dropping them, because each drop erases from the list that
  // this loop walks.
  const auto dropParkedVirtualCameras = [this](const ParkedCamera* keep) {
    std::vector<std::shared_ptr<ParkedCamera>> drop;
    for (const auto& parked : parked_) {
      if (parked.get() != keep && isVirtual(parked->camera)) drop.push_back(parked);
    }
    return drop;
  };
  // The result tells whether a virtual camera is active at the end. One that is active already
  // stays, otherwise the first one found in the list is resumed, and the other parked virtual ones
  // are dropped. With none at all, nothing changes.
  if (isVirtual(driver_)) {
    for (const auto& parked : dropParkedVirtualCameras(nullptr)) co_await dropParkedCamera(parked);
    co_return true;
  }
  const auto found = std::find_if(parked_.begin(), parked_.end(), [](const auto& p) { return isVirtual(p->camera); });
  if (found == parked_.end()) co_return false;
  // Held by shared pointer, because resuming erases the entry and makes the iterator invalid.
  const std::shared_ptr<ParkedCamera> chosen = *found;
  co_await resumeParkedCamera(chosen->id);
  for (const auto& parked : dropParkedVirtualCameras(chosen.get())) co_await dropParkedCamera(parked);
  co_return isVirtual(driver_);
}

// Returns before the cameras are closed. The detached task goes on using this manager, which has
// to live until the task ends.
void CameraConnectionManager::dispose() { platform::runDetached(disconnectAllCameras()); }

// --- heartbeats --------------------------------------------------------------

void CameraConnectionManager::startHeartbeat() {
  heartbeat_.reset();
  // The count starts anew with each activation, so failures of the camera before do not count
  // against this one.
  heartbeatMisses_ = 0;
  heartbeat_ = clock_.start(kHeartbeatPeriod, true, [this] { platform::runDetached(probeActiveCamera()); });
}

void CameraConnectionManager::startParkedHeartbeat(ParkedCamera& parked) {
  parked.heartbeatTimer.reset();
  parked.failedHeartbeats = 0;
  // The tick keeps the bare address because the entry owns its timer: a shared pointer here would
  // make each keep the other alive. The address is looked up in the list before use.
  const ParkedCamera* which = &parked;
  parked.heartbeatTimer = clock_.start(kHeartbeatPeriod, true, [this, which] {
    if (std::shared_ptr<ParkedCamera> entry = findParked(which)) platform::runDetached(probeParkedCamera(entry));
  });
}

QCoro::Task<> CameraConnectionManager::probeActiveCamera() {
  if (linkState_ != CameraLinkState::connected || !driver_) co_return;
  const std::shared_ptr<CameraDriver> driver = driver_;
  const std::exception_ptr failure = (co_await statusReadFailure(driver)).failure;
  // A probe that ends after the camera changed speaks for nobody.
  if (driver_ != driver) co_return;
  if (!failure) {
    heartbeatMisses_ = 0;
    co_return;
  }
  ++heartbeatMisses_;
  platform::logLine("ridizu: heartbeat failed (" + std::to_string(heartbeatMisses_) + ") — " +
                    platform::describeError(failure));
  // An active Wi-Fi camera is dropped at the fifth failure in a row, one on another link at the
  // second. Since an answer sets the count to zero, a USB camera that fails, answers and fails
  // again stands at 1 and stays.
  const int limit = activeLink_ == CameraLink::wifi ? 5 : 2;
  if (heartbeatMisses_ < limit) co_return;
  platform::logLine("ridizu: camera stopped answering — dropping the link");
  co_await disconnectCameraSession();
}

QCoro::Task<> CameraConnectionManager::probeParkedCamera(std::shared_ptr<const ParkedCamera> which) {
  std::shared_ptr<ParkedCamera> parked = findParked(which.get());
  if (!parked) co_return;
  const std::exception_ptr failure = (co_await statusReadFailure(parked->camera)).failure;
  // The camera may have been resumed or dropped during the read, and then the result no longer
  // concerns a parked camera.
  if (!findParked(parked.get())) co_return;
  if (!failure) {
    parked->failedHeartbeats = 0;
    co_return;
  }
  ++parked->failedHeartbeats;
  platform::logLine("ridizu: parked heartbeat failed (" + std::to_string(parked->failedHeartbeats) + ") — " +
                    platform::describeError(failure));
  // Two failures in a row are enough for a parked camera on any link, Wi-Fi included.
  if (parked->failedHeartbeats < 2) co_return;
  platform::logLine("ridizu: parked camera stopped answering — dropping it");
  co_await dropParkedCamera(parked);
}

QCoro::Task<> CameraConnectionManager::recheckAfterDeviceListChange() {
  for (const std::shared_ptr<ParkedCamera>& parked : std::vector(parked_)) {
    if (parked->link != CameraLink::usb) continue;
    const std::exception_ptr failure = (co_await statusReadFailure(parked->camera)).failure;
    // One failed read is enough here, without the count that the heartbeats keep, because a change
    // in the device list may well mean that this body was unplugged.
    if (!failure) continue;
    platform::logLine("ridizu: device list changed and a parked camera stopped answering — dropping it (" +
                      platform::describeError(failure) + ")");
    // If the camera was resumed during the read it has left the list and this does nothing; the
    // check of the active camera below then covers it.
    co_await dropParkedCamera(parked);
  }
  if (linkState_ != CameraLinkState::connected || activeLink_ != CameraLink::usb || !driver_) co_return;
  const std::shared_ptr<CameraDriver> driver = driver_;
  const std::exception_ptr failure = (co_await statusReadFailure(driver)).failure;
  if (!failure || driver_ != driver) co_return;
  platform::logLine("ridizu: device list changed and the camera stopped answering — dropping the link (" +
                    platform::describeError(failure) + ")");
  co_await disconnectCameraSession();
}

// --- shutter -----------------------------------------------------------------

QCoro::Task<> CameraConnectionManager::shoot(std::chrono::milliseconds press, std::shared_ptr<CameraLease> lease) {
  // This is not a coroutine: the checks and the marks of the shot are done before it returns, so a
  // second call made right after finds the shot in progress. The first two refusals arrive through
  // the task, while what the hardware and lease checks throw comes straight from the call.
  if (!driver_ || linkState_ != CameraLinkState::connected) return failed("not connected");
  if (shotInProgress_) return failed("shutter already active");
  requireHardwareFree();
  verifyCameraLease(lease.get());
  // One completer ends the press, either when its time is up or when the camera is being let go.
  // The other ends the whole shot, after the release, and is what the caller waits for.
  const platform::SharedCompleter<void> earlyEnd;
  const platform::SharedCompleter<void> done;
  // The marks are set before the detached task starts, because that task clears them when it ends;
  // set afterwards, they could outlast a shot that failed at once.
  shotDriver_ = driver_;
  shotEarlyEnd_ = earlyEnd;
  shotInProgress_ = done;
  platform::runDetached(pressShutterFor(driver_, press, earlyEnd, done));
  return done.wait();
}

QCoro::Task<> CameraConnectionManager::pressShutterFor(std::shared_ptr<CameraDriver> driver,
                                                       std::chrono::milliseconds press,
                                                       platform::SharedCompleter<void> earlyEnd,
                                                       platform::SharedCompleter<void> done) {
  platform::logLine("ridizu: shoot() press…");
  bool pressed = false;
  std::exception_ptr failure;
  try {
    co_await requireCapability(*driver, driver->shutter(), "pressShutter").pressShutter(true);
    pressed = true;
    // The time runs from the moment the body has taken the press, so a slow press command does not
    // shorten the exposure. The timer lives to the end of this block, past the release.
    const std::unique_ptr<CameraTimer> duration = clock_.start(press, false, [earlyEnd] {
      if (!earlyEnd.isCompleted()) earlyEnd.complete();
    });
    co_await earlyEnd.wait();
    co_await requireCapability(*driver, driver->shutter(), "pressShutter").pressShutter(false);
    pressed = false;
    platform::logLine("ridizu: shoot() released");
  } catch (...) {
    failure = std::current_exception();
  }
  // The flag is still set when the wait or the release threw, and then the release is sent once
  // more. A press that failed left nothing to release.
  if (failure && pressed) {
    try {
      co_await requireCapability(*driver, driver->shutter(), "pressShutter").pressShutter(false);
    } catch (...) {
      // The press already failed; that failure is the one reported.
    }
  }
  // The marks go before the completer is completed, so that a caller woken by it can start the
  // next shot without being told that the shutter is active.
  if (shotDriver_ == driver) {
    shotDriver_.reset();
    shotEarlyEnd_.reset();
    shotInProgress_.reset();
  }
  refreshAfterShot(driver);
  if (failure) {
    done.completeError(failure);
  } else {
    done.complete();
  }
}

void CameraConnectionManager::refreshAfterShot(const std::shared_ptr<CameraDriver>& driver) {
  // A pending refresh holds only a weak pointer, so it does not keep a closed driver alive for up
  // to four seconds. When it runs, it reads the status only if the same driver is still the active
  // one.
  const std::weak_ptr<CameraDriver> weak = driver;
  const auto refresh = [this, weak] {
    const std::shared_ptr<CameraDriver> shot = weak.lock();
    if (!shot || shot != driver_ || linkState_ != CameraLinkState::connected) return;
    // The driver is passed as an argument and not captured: arguments are copied into the
    // coroutine's frame, while captures die with the temporary lambda as soon as the task first
    // suspends.
    platform::runDetached([](std::shared_ptr<CameraDriver> body) -> QCoro::Task<> {
      const std::exception_ptr failure = (co_await statusReadFailure(body)).failure;
      if (failure) platform::logLine("ridizu: post-capture refresh failed: " + platform::describeError(failure));
    }(shot));
  };
  // Storing the new timers destroys the old ones, which cancels them. Shots that follow within a
  // second of each other are therefore followed by one pair of reads, 1 and 4 seconds after the
  // last.
  refreshSoon_ = clock_.start(std::chrono::seconds(1), false, refresh);
  refreshLater_ = clock_.start(std::chrono::seconds(4), false, refresh);
}

QCoro::Task<> CameraConnectionManager::holdShutter(bool pressed, std::shared_ptr<CameraLease> lease,
                                                   bool halfPressFirst) {
  if (pressed) {
    if (!driver_) throw stateError("not connected");
    verifyCameraLease(lease.get());
    requireHardwareFree();
    // The camera that already holds may be pressed again; what is refused is a press on the active
    // camera while another one still holds.
    if (holdingDriver_ && holdingDriver_ != driver_) throw stateError("shutter already active");
    const std::shared_ptr<CameraDriver> driver = driver_;
    // Set before the await, so that the camera counts as busy and no capture lease is granted
    // while the press is on its way.
    holdingDriver_ = driver;
    shutterHeld_ = true;
    std::exception_ptr failure;
    try {
      co_await requireCapability(*driver, driver->shutter(), "pressShutter").pressShutter(true, halfPressFirst);
    } catch (...) {
      failure = std::current_exception();
    }
    // A press the body refused holds nothing down.
    if (failure && holdingDriver_ == driver) {
      holdingDriver_.reset();
      shutterHeld_ = false;
    }
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  verifyCameraLease(lease.get());
  // The release goes to the driver that was pressed, which need not be the active one. With
  // nothing held it ends quietly, so a release may be sent twice.
  const std::shared_ptr<CameraDriver> driver = holdingDriver_;
  if (!driver) co_return;
  std::exception_ptr failure;
  try {
    co_await requireCapability(*driver, driver->shutter(), "pressShutter").pressShutter(false, halfPressFirst);
  } catch (...) {
    failure = std::current_exception();
  }
  // Cleared also when the release failed, or the camera would stay busy.
  if (holdingDriver_ == driver) {
    holdingDriver_.reset();
    shutterHeld_ = false;
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> CameraConnectionManager::releaseShutterHolds(std::shared_ptr<CameraDriver> driver) {
  // Three kinds of hold are ended in turn. A failed release of a held shutter is thrown, because
  // parking relies on it, and the other two are then not reached. A timed shot is cut short and
  // awaited, and a latched hold is released with its failure ignored.
  if (!driver) co_return;
  if (holdingDriver_ == driver) {
    std::exception_ptr failure;
    try {
      co_await requireCapability(*driver, driver->shutter(), "pressShutter").pressShutter(false);
    } catch (...) {
      failure = std::current_exception();
    }
    // Another camera may have taken the shutter while this one released.
    if (holdingDriver_ == driver) {
      holdingDriver_.reset();
      shutterHeld_ = false;
    }
    if (failure) std::rethrow_exception(failure);
  }
  if (shotDriver_ == driver && shotInProgress_) {
    // A copy is needed, because the shot clears the member before it completes the completer.
    const platform::SharedCompleter<void> shot = *shotInProgress_;
    // Ends the press now: a shot meant to last 30 seconds does not hold up the parking or the
    // disconnect for the rest of that time.
    if (shotEarlyEnd_ && !shotEarlyEnd_->isCompleted()) shotEarlyEnd_->complete();
    try {
      co_await shot.wait();
    } catch (...) {
      // The shot's own caller hears of its failure.
    }
  }
  if (driver == driver_ && latchedHoldStart_) {
    latchedHoldStart_.reset();
    try {
      co_await requireCapability(*driver, driver->shutter(), "pressShutter").pressShutter(false);
    } catch (...) {
      // Ending the hold is best effort: the camera is being let go.
    }
  }
}

void CameraConnectionManager::startBulbHold(std::int64_t startMicros) {
  // This only records the start of a hold and sends nothing to the body. A second start keeps the
  // first time, so the length of the hold is counted from its true beginning.
  if (latchedHoldStart_) return;
  latchedHoldStart_ = startMicros;
  notifyListeners();
}

QCoro::Task<> CameraConnectionManager::endBulbHold() {
  // Callers that come while an end is under way wait for the same result, so the release is not
  // sent once for each of them.
  if (pendingHoldEnd_) return pendingHoldEnd_->wait();
  const platform::SharedCompleter<void> end;
  // Stored before the task starts, because the task may finish without suspending and clears this
  // member; stored afterwards, a finished end would stay here and answer every later call.
  pendingHoldEnd_ = end;
  platform::runDetached(runHoldEnd(this, end));
  return end.wait();
}

QCoro::Task<> CameraConnectionManager::runHoldEnd(CameraConnectionManager* self, platform::SharedCompleter<void> end) {
  std::exception_ptr failure;
  try {
    co_await self->endBulbHoldNow();
  } catch (...) {
    failure = std::current_exception();
  }
  // Cleared before the waiters are woken, so that one of them can start a new end at once.
  self->pendingHoldEnd_.reset();
  if (failure) {
    end.completeError(failure);
  } else {
    end.complete();
  }
}

QCoro::Task<> CameraConnectionManager::endBulbHoldNow() {
  if (!latchedHoldStart_) co_return;
  const std::int64_t start = *latchedHoldStart_;
  // The capture run's lease, if there is one, goes along, so that the lease check is made in its
  // name. If the release throws, the start time stays set.
  co_await holdShutter(false, captureRunLease_);
  // During the await the hold may have been ended elsewhere or a new one begun with another start
  // time; only the one this call set out to end is cleared.
  if (latchedHoldStart_ == start) {
    latchedHoldStart_.reset();
    notifyListeners();
  }
}

// --- leases ------------------------------------------------------------------

void CameraConnectionManager::verifyCameraLease(const CameraLease* lease) const {
  if (!driver_) throw stateError("not connected");
  leaseTable_->checkCameraLease(connectionGeneration_, driver_.get(), lease);
}

std::shared_ptr<CameraLease> CameraConnectionManager::acquireCaptureLease(const std::shared_ptr<CameraDriver>& driver,
                                                                          const std::string& ownerId) {
  requireHardwareFree();
  if (shotInProgress_ || holdingDriver_ || shutterHeld_) throw stateError("camera_busy");
  // The caller names the driver that it means to use. If another camera became active in the
  // meantime, the lease is refused and not granted for the wrong body.
  if (driver && driver == driver_ && linkState_ == CameraLinkState::connected) {
    return leaseTable_->grantCameraLease(connectionGeneration_, driver, ownerId);
  }
  throw stateError("camera_changed_during_run");
}

void CameraConnectionManager::releaseCaptureLease() {
  if (!captureRunLease_) return;
  const std::shared_ptr<CameraLease> lease = captureRunLease_;
  if (!shotInProgress_) {
    finishLeaseRelease(lease);
    return;
  }
  // While a shot is in progress the lease is kept until the shot has ended, well or badly. The
  // task gets its own copies, because the members may belong to a later shot or run by then.
  platform::runDetached(releaseAfterShot(this, *shotInProgress_, lease));
}

QCoro::Task<> CameraConnectionManager::releaseAfterShot(CameraConnectionManager* self,
                                                        platform::SharedCompleter<void> shot,
                                                        std::shared_ptr<CameraLease> lease) {
  try {
    co_await shot.wait();
  } catch (...) {
    // A failed shot still gives the lease back.
  }
  self->finishLeaseRelease(lease);
}

void CameraConnectionManager::finishLeaseRelease(const std::shared_ptr<CameraLease>& lease) {
  // A release that waited for a shot can come late, when the member already holds the lease of a
  // newer run; that one is left alone.
  if (captureRunLease_ == lease) captureRunLease_.reset();
  CameraLeaseTable::releaseCameraLease(lease);
}

void CameraConnectionManager::stopRunAndReleaseLease() {
  // The run is told to stop before its lease goes, so that it does not go on giving commands under
  // a lease it has lost.
  if (stopCaptureRun_) stopCaptureRun_();
  releaseCaptureLease();
}

// --- commands ----------------------------------------------------------------

QCoro::Task<> CameraConnectionManager::setIso(std::int64_t code, std::shared_ptr<CameraLease> lease) {
  // The code is handed to the driver as it is, here and in the two setters below, so it must be
  // one that the connected camera understands.
  return runWithConnectedCamera<void>(
      [code](CameraDriver& driver) {
        return requireCapability(driver, driver.exposureControl(), "setIso").setIso(code);
      },
      std::move(lease));
}

QCoro::Task<> CameraConnectionManager::setShutterSpeed(std::int64_t code, std::shared_ptr<CameraLease> lease) {
  return runWithConnectedCamera<void>(
      [code](CameraDriver& driver) {
        return requireCapability(driver, driver.exposureControl(), "setShutterSpeed").setShutterSpeed(code);
      },
      std::move(lease));
}

QCoro::Task<> CameraConnectionManager::setAperture(std::int64_t code, std::shared_ptr<CameraLease> lease) {
  return runWithConnectedCamera<void>(
      [code](CameraDriver& driver) {
        return requireCapability(driver, driver.exposureControl(), "setAperture").setAperture(code);
      },
      std::move(lease));
}

QCoro::Task<> CameraConnectionManager::autofocusOnce(std::shared_ptr<CameraLease> lease) {
  return runWithConnectedCamera<void>(
      [](CameraDriver& driver) { return requireCapability(driver, driver.shutter(), "autofocusOnce").autofocusOnce(); },
      std::move(lease));
}

QCoro::Task<> CameraConnectionManager::setMovieRecording(bool recording, std::shared_ptr<CameraLease> lease) {
  return runWithConnectedCamera<void>(
      [this, recording](CameraDriver& driver) {
        // Only a start needs the hardware to be free. A stop skips the check, or a recording could
        // not be ended while something else holds the hardware.
        if (recording) requireHardwareFree();
        return requireCapability(driver, driver.shutter(), "setMovieRecord").setMovieRecord(recording);
      },
      std::move(lease));
}

QCoro::Task<> CameraConnectionManager::toggleMovieRecording() {
  return runWithConnectedCamera<void>([this](CameraDriver& driver) {
    // The direction comes from the last status of the same driver that gets the command. With a
    // recording under way the hardware check is skipped and a stop is sent.
    const bool recording = driver.latestStatus().movieRecording;
    if (!recording) requireHardwareFree();
    return requireCapability(driver, driver.shutter(), "setMovieRecord").setMovieRecord(!recording);
  });
}

}  // namespace orvane::camera
