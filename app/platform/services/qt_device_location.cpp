#include "platform/services/qt_device_location.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <QTimer>

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::platform::services {

namespace {

constexpr int kReadPositionLimitMs = 30'000;

std::string errorText(QGeoPositionInfoSource::Error error) {
  switch (error) {
    case QGeoPositionInfoSource::AccessError:
      return "access to the device location was denied";
    case QGeoPositionInfoSource::ClosedError:
      return "the positioning service closed the connection";
    case QGeoPositionInfoSource::UpdateTimeoutError:
      return "no position arrived in time";
    case QGeoPositionInfoSource::UnknownSourceError:
    case QGeoPositionInfoSource::NoError:
      break;
  }
  return "the positioning service failed";
}

// Qt's GeoClue source stays silent, neither answering nor failing, when the
// GeoClue service cannot be reached; without it the computer has no source.
bool geoClueReachable() {
  const QString service = QStringLiteral("org.freedesktop.GeoClue2");
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return false;
  if (bus.interface()->isServiceRegistered(service)) return true;
  QDBusInterface daemon(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                        QStringLiteral("org.freedesktop.DBus"), bus);
  const QDBusReply<QStringList> activatable = daemon.call(QStringLiteral("ListActivatableNames"));
  return activatable.isValid() && activatable.value().contains(service);
}

QGeoPositionInfoSource* systemSource() {
  QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(nullptr);
  if (source && source->sourceName() == QStringLiteral("geoclue2") && !geoClueReachable()) {
    delete source;
    return nullptr;
  }
  return source;
}

}  // namespace

struct QtDeviceLocation::State {
  SourceFactory factory;
  bool sourceMade = false;
  std::unique_ptr<QGeoPositionInfoSource> source;
  LocationPermission permission = LocationPermission::notDetermined;
  bool started = false;
  platform::Stream<DevicePosition> updates;
  std::vector<std::function<void(std::optional<DevicePosition>, std::string)>> waitingReads;
};

QtDeviceLocation::QtDeviceLocation() : QtDeviceLocation(&systemSource) {}

QtDeviceLocation::QtDeviceLocation(SourceFactory factory) : state_(std::make_shared<State>()) {
  state_->factory = std::move(factory);
}

QtDeviceLocation::~QtDeviceLocation() {
  if (state_->source) state_->source->stopUpdates();
}

void QtDeviceLocation::ensureSource() {
  if (state_->sourceMade) return;
  state_->sourceMade = true;
  state_->source.reset(state_->factory ? state_->factory() : nullptr);
  if (!state_->source) {
    state_->permission = LocationPermission::denied;
    logLine("The device location is not available: no positioning source");
    return;
  }
  std::weak_ptr<State> weak = state_;
  QObject::connect(state_->source.get(), &QGeoPositionInfoSource::positionUpdated, state_->source.get(),
                   [weak](const QGeoPositionInfo& info) {
                     auto state = weak.lock();
                     if (!state || !info.isValid()) return;
                     state->permission = LocationPermission::authorised;
                     const DevicePosition position = devicePositionOf(info);
                     auto reads = std::exchange(state->waitingReads, {});
                     for (auto& read : reads) read(position, {});
                     if (state->updates.hasListener()) state->updates.add(position);
                   });
  QObject::connect(state_->source.get(), &QGeoPositionInfoSource::errorOccurred, state_->source.get(),
                   [weak](QGeoPositionInfoSource::Error error) {
                     auto state = weak.lock();
                     if (!state) return;
                     if (error == QGeoPositionInfoSource::AccessError) state->permission = LocationPermission::denied;
                     const std::string text = errorText(error);
                     logLine("Device location: " + text);
                     auto reads = std::exchange(state->waitingReads, {});
                     for (auto& read : reads) read(std::nullopt, text);
                     if (state->updates.hasListener()) {
                       state->updates.addError(std::make_exception_ptr(LocationUnavailableError(text)));
                     }
                   });
  // The stream starts the source with its first listener and stops it with the last.
  state_->updates.setOnListen([weak] {
    if (auto state = weak.lock(); state && state->source) state->source->startUpdates();
  });
  state_->updates.setOnCancel([weak] {
    if (auto state = weak.lock(); state && state->source && state->waitingReads.empty()) state->source->stopUpdates();
  });
}

QCoro::Task<LocationPermission> QtDeviceLocation::requestPermission() {
  ensureSource();
  if (state_->source && state_->permission == LocationPermission::notDetermined && !state_->started) {
    state_->started = true;
    state_->source->startUpdates();
  }
  co_return std::as_const(state_->permission);
}

QCoro::Task<LocationPermission> QtDeviceLocation::permissionStatus() {
  ensureSource();
  co_return std::as_const(state_->permission);
}

QCoro::Task<DevicePosition> QtDeviceLocation::readPosition() {
  ensureSource();
  if (!state_->source) throw LocationUnavailableError("The device location is not available: no positioning source");
  if (state_->permission == LocationPermission::denied) {
    throw LocationUnavailableError("The device location is not available: access was denied");
  }
  platform::Completer<std::optional<DevicePosition>> outcome;
  auto failure = std::make_shared<std::string>();
  state_->waitingReads.push_back([outcome, failure](std::optional<DevicePosition> position, std::string error) mutable {
    *failure = std::move(error);
    if (!outcome.isCompleted()) outcome.complete(std::move(position));
  });
  state_->source->startUpdates();
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [outcome, failure]() mutable {
    *failure = "no position arrived in 30 s";
    if (!outcome.isCompleted()) outcome.complete(std::nullopt);
  });
  limit.start(kReadPositionLimitMs);
  const auto position = co_await outcome;
  if (!state_->updates.hasListener()) state_->source->stopUpdates();
  if (!position) throw LocationUnavailableError("The device location is not available: " + *failure);
  co_return std::as_const(*position);
}

platform::Stream<DevicePosition> QtDeviceLocation::positionUpdates() {
  ensureSource();
  if (!state_->source) throw LocationUnavailableError("The device location is not available: no positioning source");
  return state_->updates;
}

DevicePosition QtDeviceLocation::devicePositionOf(const QGeoPositionInfo& info) {
  DevicePosition position;
  const auto coordinate = info.coordinate();
  position.latitude = coordinate.latitude();
  position.longitude = coordinate.longitude();
  if (std::isfinite(coordinate.altitude())) position.altitude = coordinate.altitude();
  if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)) {
    position.accuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
  }
  if (info.hasAttribute(QGeoPositionInfo::GroundSpeed)) position.speed = info.attribute(QGeoPositionInfo::GroundSpeed);
  return position;
}

}  // namespace orvane::platform::services
