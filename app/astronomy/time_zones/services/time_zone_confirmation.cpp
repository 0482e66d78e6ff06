#include "astronomy/time_zones/services/time_zone_confirmation.h"

#include <exception>
#include <utility>

#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "astronomy/time_zones/services/ports.h"
#include "astronomy/time_zones/zone_border_check.h"
#include "common/geo/geodesy.h"
#include "base/duration.h"
#include "platform/core/log.h"

namespace orvane::astro {

using platform::EphemerisTimezoneStatus;

TimeZoneConfirmation::TimeZoneConfirmation(platform::SelectedTimeZone& selection) : selection_(selection) {}

TimeZoneConfirmation& TimeZoneConfirmation::instance() {
  static TimeZoneConfirmation confirmation(platform::SelectedTimeZone::instance());
  return confirmation;
}

bool TimeZoneConfirmation::hasMovedSinceZoneCheck(double latitude, double longitude) {
  if (checkedPlace_ &&
      common::haversineDistance(checkedPlace_->latitude, checkedPlace_->longitude, latitude, longitude,
                                common::kSphereDiameterMetres) < kRecheckDistanceMetres) {
    return false;
  }
  checkedPlace_ = Place{latitude, longitude};
  return true;
}

QCoro::Task<bool> TimeZoneConfirmation::confirmTimeZoneAt(double latitude, double longitude) {
  const std::int64_t generation = ++generation_;
  const std::optional<std::string_view> offlineName = offlineTimeZoneAt(latitude, longitude);
  const bool nearBorder = offlineName && isNearZoneBorder(*offlineName, latitude, longitude);

  // The offline answer is selected before any waiting, so readers never wait
  // for the network and never see a half-made selection.
  bool changed = false;
  if (!offlineName) {
    changed = applyLongitudeOffsetZone(selection_, longitude);
  } else {
    changed = selection_.applyDisplayZone(*offlineName, nearBorder ? EphemerisTimezoneStatus::mapperUnconfirmed
                                                                   : EphemerisTimezoneStatus::mapperConfirmed);
  }
  if (offlineName && !nearBorder) co_return changed;
  if (!hasMovedSinceZoneCheck(latitude, longitude)) co_return changed;
  // A copy, so that the service object outlives the wait even if the port is
  // filled again meanwhile.
  const NetworkZoneLookup lookup = timeZonesGeodataPort.get().networkZoneLookup;
  if (!lookup) co_return changed;
  std::optional<std::string> networkName;
  try {
    networkName = co_await lookup(latitude, longitude);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[time-zone] network zone lookup failed: ") + error.what() +
                      "; keeping the offline zone");
    co_return changed;
  }
  // A newer call owns the selection now.
  if (generation != generation_ || !networkName || networkName->empty()) co_return changed;
  if (selection_.applyDisplayZone(*networkName, EphemerisTimezoneStatus::networkConfirmed)) co_return true;
  co_return changed;
}

bool applyLongitudeOffsetZone(platform::SelectedTimeZone& selection, double longitude) {
  const int hours = longitudeOffsetHours(longitude, kLongitudeOffsetMaxHours);
  return selection.applyFixedOffsetZone(base::Duration::hours(hours));
}

QCoro::Task<bool> confirmTimeZoneAt(double latitude, double longitude) {
  return TimeZoneConfirmation::instance().confirmTimeZoneAt(latitude, longitude);
}

}  // namespace orvane::astro
