/*
 * Takes one mount session from opening a link, through a driver, to a steady status poll, and back
 * to disconnected when the link goes. Connecting runs openLink, buildDriver, the driver's
 * preparation and its first reads; then the poll timer and guarded commands share driver_. Connect
 * and poll steps that resume after a wait compare generation_ or driver_ with the value they
 * started from and give up when it differs. closeMountLink moves both on, which is how a
 * disconnect or a drop overtakes work still waiting.
 */
#include "equipment/mount/mount_session.h"

#include <stdexcept>

#include "equipment/mount/classic_bluetooth_mount_link.h"
#include "equipment/mount/core/classic_bluetooth_address.h"
#include "equipment/mount/core/mount_session_error_text.h"
#include "equipment/mount/drivers/lx200_driver.h"
#include "equipment/mount/mount_line_transport.h"
#include "equipment/mount/mount_session_registry.h"
#include "equipment/mount/mount_tcp_link.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::equipment {
namespace {

std::string errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return mountSessionErrorText(failure);
  } catch (...) {
    return platform::describeError(error);
  }
}

std::int64_t microsecondsNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The old driver is let go without waiting; nothing listens to its failure.
QCoro::Task<> closeQuietly(std::shared_ptr<MountDriver> driver) {
  try {
    co_await driver->close();
  } catch (...) {
  }
}

}  // namespace

// Starting from the clock makes it unlikely that two sessions share a number, which
// hardwareLeaseKey relies on for links other than Bluetooth.
MountSession::MountSession() : generation_(microsecondsNow()) {
  pollTimer_.setInterval(kPollPeriod);
  connect(&pollTimer_, &QTimer::timeout, this, [this] { platform::runDetached(pollMountStatus(false)); });
  reopenTimer_.setSingleShot(true);
}

MountSession::~MountSession() {
  if (driver_) platform::runDetached(closeQuietly(std::exchange(driver_, nullptr)));
}

QCoro::Task<> MountSession::connectMountSession(MountProtocol protocol, MountEndpoint endpoint) {
  if (state_ != MountConnection::disconnected) co_return;
  if (endpoint.transport == MountTransport::usb) {
    for (MountSession* other : allMountSessions()) {
      if (other == this || other->transport_ != MountTransport::usb) continue;
      if (other->state_ == MountConnection::disconnected) continue;
      lastError_ = "hardware_busy";
      emit changed();
      co_return;
    }
  }
  if (!acquireHardwareLease()) co_return;
  const std::int64_t attempt = ++generation_;
  transport_ = endpoint.transport;
  protocol_ = protocol;
  if (endpoint.host.has_value()) host_ = *endpoint.host;
  if (endpoint.port.has_value()) port_ = *endpoint.port;
  // A missing device name clears the old one, while a missing host, port or bleDeviceId leaves the
  // session's value; reopenAfterDrop therefore passes the name on again.
  deviceName_ = endpoint.deviceName.value_or("");
  if (endpoint.bleDeviceId.has_value()) bleDeviceId_ = *endpoint.bleDeviceId;
  state_ = MountConnection::connecting;
  linkDescription_.clear();
  lastError_.reset();
  emit changed();

  std::exception_ptr failure;
  try {
    co_await runConnect(protocol, attempt);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  platform::logLine("mount: connect failed: " + platform::describeError(failure));
  // An attempt already overtaken is logged, but must not overwrite its successor's error or close
  // its link.
  if (generation_ != attempt) co_return;
  lastError_ = errorText(failure);
  closeMountLink();
  emit changed();
}

QCoro::Task<std::unique_ptr<MountLink>> MountSession::openLink() const {
  switch (transport_) {
    case MountTransport::wifi:
      if (mountProtocolInfo(protocol_).overUdp) {
        throw std::runtime_error("Datagram links to " + std::string(mountProtocolInfo(protocol_).label) +
                                 " mounts are not available");
      }
      co_return co_await openMountTcpLink(host_, port_, kConnectTimeout);
    case MountTransport::bluetooth:
      if (isClassicBluetoothAddress(bleDeviceId_)) {
        co_return co_await ClassicBluetoothMountLink::instance().open(classicBluetoothDeviceAddress(bleDeviceId_));
      }
      throw std::runtime_error("Bluetooth LE mount links are not available");
    case MountTransport::usb:
      break;
  }
  throw std::runtime_error("USB mount links are not available");
}

// Owns the link from the call on, so a refused protocol destroys it while throwing. Replies over
// Bluetooth get 1500 ms, over other transports 900 ms.
std::shared_ptr<MountDriver> MountSession::buildDriver(std::unique_ptr<MountLink> link) const {
  if (protocol_ != MountProtocol::lx200) {
    throw std::runtime_error(std::string("The ") + mountProtocolInfo(protocol_).label +
                             " driver is not available");
  }
  auto transport = MountLineTransport::create(std::move(link), kCommandGap, mountProtocolName(protocol_));
  const auto replyWait = transport_ == MountTransport::bluetooth ? std::chrono::milliseconds(1500)
                                                                 : std::chrono::milliseconds(900);
  return std::make_shared<Lx200Driver>(std::move(transport), replyWait);
}

QCoro::Task<> MountSession::runConnect(MountProtocol protocol, std::int64_t attempt) {
  std::unique_ptr<MountLink> link = co_await openLink();
  // Overtaken while opening: no driver owns this link yet, so closeMountLink could not reach it
  // and it is closed here.
  if (generation_ != attempt) {
    co_await link->close();
    co_return;
  }
  linkDescription_ = link->description();
  const std::string where =
      transport_ == MountTransport::wifi ? host_ + ":" + std::to_string(port_) : linkDescription_;
  const std::shared_ptr<MountDriver> driver = buildDriver(std::move(link));
  // Stored before prepare(), so that a disconnect or a failure during it finds the driver and
  // closes it. The local copy keeps the driver alive across the waits below, when driver_ may be
  // emptied.
  driver_ = driver;
  platform::logLine("mount: link open, " + mountProtocolName(protocol) + " over " + mountTransportName(transport_) +
                    " " + where);
  co_await driver->prepare();
  if (generation_ != attempt) co_return;
  state_ = MountConnection::connected;
  emit changed();

  const MountModelInfo model = co_await driver->readModel();
  if (generation_ != attempt) co_return;
  if (!model.isEmpty()) model_ = model;
  if (MountGuiding* guiding = driver->guiding()) {
    const std::optional<double> guideRate = co_await guiding->readGuideRate();
    if (generation_ != attempt) co_return;
    guideRate_ = guideRate;
  }
  // A failed read is recorded, not thrown, so the attempt goes on unless the link is closed: then
  // handleMountLinkDrop raises generation_ and the next check ends it.
  co_await pollMountStatus(true);
  if (generation_ != attempt) co_return;

  // One sign of life is enough. With no model, no guide rate and a status without an answer this
  // is false, yet the session stays connected and polls on, and a later status can set it.
  answering_ = model_.has_value() || guideRate_.has_value() || status_.showsAnswer();
  platform::logLine(std::string("mount: answering=") + (answering_ ? "true" : "false") +
                    " identity=" + (model_ ? model_->displayName() : std::string()) + " status=\"" +
                    status_.rawStatus + "\"");
  emit changed();
  pollTimer_.start();
}

QCoro::Task<> MountSession::disconnectMountSession() {
  ++motionGeneration_;
  // Cancelled before state_ is looked at, because a session waiting to reopen after a drop is
  // already disconnected.
  reopenTimer_.stop();
  reopening_ = false;
  emit changed();
  if (state_ == MountConnection::disconnected) co_return;
  if (const auto driver = driver_; driver && status_.slewing.value_or(false)) {
    try {
      co_await driver->stop();
    } catch (...) {
      // The link goes anyway; a stop that fails cannot be retried on it.
    }
  }
  closeMountLink();
  emit changed();
}

QCoro::Task<> MountSession::pollMountStatus(bool force) {
  if (!driver_ || pollInFlight_) co_return;
  const std::shared_ptr<MountDriver> driver = driver_;
  pollInFlight_ = true;
  // Forced reads count too: at 0 the read is full, at 1 to 4 it is short unless forced, at 5 full
  // again. After the forced read of a connect, the timer's first full read is thus its fifth,
  // about 10 s on, if nothing else polls.
  const bool full = force || pollCount_ % 5 == 0;
  ++pollCount_;
  std::exception_ptr failure;
  MountStatus status;
  try {
    status = co_await driver->readStatus(full, kStatusQuietTime, status_);
  } catch (...) {
    failure = std::current_exception();
  }
  pollInFlight_ = false;
  if (driver_ != driver) {
    emit changed();
    co_return;
  }
  if (!failure) {
    status_ = std::move(status);
    ++statusReads_;
    if (status_.showsAnswer()) answering_ = true;
    lastError_.reset();
  } else {
    // Set before the drop is handled, since handleMountLinkDrop keeps this text as the one shown.
    lastError_ = errorText(failure);
    if (driver->isLinkClosed()) {
      handleMountLinkDrop();
      co_return;
    }
  }
  emit changed();
}

QCoro::Task<bool> MountSession::runGuardedMountCommand(std::function<QCoro::Task<>(MountDriver&)> command,
                                                       bool rethrow) {
  const std::shared_ptr<MountDriver> driver = driver_;
  if (!driver) co_return false;
  std::exception_ptr failure;
  try {
    co_await command(*driver);
  } catch (...) {
    failure = std::current_exception();
  }
  // Even with rethrow set, a failure from a replaced driver ends here as false.
  if (driver_ != driver) co_return false;
  if (!failure) {
    lastError_.reset();
    co_return true;
  }
  lastError_ = errorText(failure);
  if (driver->isLinkClosed()) {
    handleMountLinkDrop();
  } else {
    emit changed();
  }
  if (rethrow) std::rethrow_exception(failure);
  co_return false;
}

QCoro::Task<> MountSession::stopMountMotion() {
  ++motionGeneration_;
  emit changed();
  co_await runGuardedMountCommand([](MountDriver& driver) { return driver.stop(); });
}

// Makes one query and keeps no lease object, so a true answer describes this moment alone.
bool MountSession::acquireHardwareLease(const common::HardwareZone& zone) {
  if (common::HardwareLeaseRegistry::instance().isHardwareFree(mountDeviceKey(), zone)) return true;
  lastError_ = "hardware_busy";
  emit changed();
  return false;
}

// A Bluetooth key follows the device and survives a reconnect; the others change with generation_.
// A Wi-Fi session at 1000 has "direct:session:1000", then "direct:session:1001" once a connect
// starts.
std::string MountSession::hardwareLeaseKey() const {
  if (transport_ == MountTransport::bluetooth) return "direct:ble:" + bleDeviceId_;
  return "direct:session:" + std::to_string(generation_);
}

MountCapabilities MountSession::mountCapabilities() const {
  if (!driver_) return {};
  // A flag the driver sets without offering the capability behind it would
  // show a command that cannot run.
  MountCapabilities offered = driver_->capabilities();
  offered.canHome = offered.canHome && driver_->homing();
  offered.hasTrackingRates = offered.hasTrackingRates && driver_->tracking();
  offered.hasGuideRate = offered.hasGuideRate && driver_->guiding();
  return offered;
}

// Raises generation_ first, so that a connect still waiting gives up when it resumes. The endpoint
// fields and lastError_ stay for a reopen and for display. The old driver is closed last, so
// whatever its close sets off finds the session already disconnected.
void MountSession::closeMountLink() {
  ++generation_;
  pollTimer_.stop();
  pollCount_ = 0;
  const std::shared_ptr<MountDriver> old = std::exchange(driver_, nullptr);
  model_.reset();
  guideRate_.reset();
  status_ = {};
  linkDescription_.clear();
  answering_ = false;
  state_ = MountConnection::disconnected;
  if (old) platform::runDetached(closeQuietly(old));
}

void MountSession::handleMountLinkDrop() {
  const std::optional<std::string> kept = lastError_;
  reopening_ = true;
  closeMountLink();
  lastError_ = kept.value_or("The mount link closed");
  // Taken after closeMountLink, which raises generation_: a drop at 1001 schedules for 1002, and a
  // connect begun during the delay makes it 1003, so reopenAfterDrop gives up.
  const std::int64_t scheduledAt = generation_;
  // Removes the handler of an earlier drop, which would otherwise fire as well with its old
  // number.
  reopenTimer_.disconnect();
  connect(&reopenTimer_, &QTimer::timeout, this, [this, scheduledAt] { reopenAfterDrop(scheduledAt); });
  reopenTimer_.start(kReopenDelay);
  emit changed();
}

void MountSession::reopenAfterDrop(std::int64_t scheduledAt) {
  if (generation_ != scheduledAt || state_ != MountConnection::disconnected) {
    reopening_ = false;
    emit changed();
    return;
  }
  platform::logLine("mount: link dropped, one try at reopening it over " + mountTransportName(transport_));
  MountEndpoint endpoint{.transport = transport_};
  if (!deviceName_.empty()) endpoint.deviceName = deviceName_;
  // Session and arguments are parameters, not captures: parameters are kept in the coroutine's
  // frame, while captures would vanish with this temporary lambda at the first wait.
  platform::runDetached([](MountSession* session, MountProtocol protocol, MountEndpoint endpoint) -> QCoro::Task<> {
    co_await session->connectMountSession(protocol, std::move(endpoint));
    session->reopening_ = false;
    emit session->changed();
  }(this, protocol_, std::move(endpoint)));
}

std::string mountSessionDeviceName(const MountSession& session) {
  if (const auto& driver = session.driver()) {
    if (auto device = driver->deviceInUse()) return *device;
  }
  return session.requestedDeviceName();
}

std::int64_t mountMotionGeneration(const MountSession& session) { return session.motionGeneration(); }

QCoro::Task<> sendMountHome(MountSession& session, common::HardwareZone zone) {
  // The lease is asked first, so a busy mount is reported even when it has no homing.
  if (!session.acquireHardwareLease(zone)) co_return;
  if (!session.driver() || !session.driver()->homing()) co_return;
  co_await session.runGuardedMountCommand([](MountDriver& driver) { return driver.homing()->home(); });
  co_await session.pollMountStatus(false);
}

QCoro::Task<> setMountTrackingRate(MountSession& session, MountTrackingRate rate, common::HardwareZone zone) {
  if (!session.acquireHardwareLease(zone)) co_return;
  if (!session.driver() || !session.driver()->tracking()) co_return;
  co_await session.runGuardedMountCommand(
      [rate](MountDriver& driver) { return driver.tracking()->setTrackingRate(rate); });
  co_await session.pollMountStatus(true);
}

}  // namespace orvane::equipment
