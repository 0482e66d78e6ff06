#include "astronomy/time_zones/services/selected_time_zone.h"

#include <stdexcept>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/qt_zone_rules.h"

namespace orvane::platform {

SelectedTimeZone::SelectedTimeZone(std::shared_ptr<const base::ZoneRules> rules) : rules_(std::move(rules)) {}

SelectedTimeZone& SelectedTimeZone::instance() {
  static SelectedTimeZone selection(systemZoneRules());
  return selection;
}

std::optional<std::string_view> SelectedTimeZone::displayZoneName() const {
  if (!zone_) return std::nullopt;
  return zoneName_;
}

void SelectedTimeZone::changed() {
  ++revision_;
  listeners_.notify();
}

bool SelectedTimeZone::applyDisplayZone(std::string_view ianaName, EphemerisTimezoneStatus status) {
  if (status == EphemerisTimezoneStatus::device || status == EphemerisTimezoneStatus::longitudeFallback) {
    throw std::invalid_argument("a named display zone needs a mapper or network status");
  }
  if (ianaName.empty() || ianaName == "unknown") return resetDisplayZoneToDevice();
  std::shared_ptr<const base::IanaZone> zone;
  try {
    zone = rules_->findZone(ianaName);
  } catch (const base::ZoneRulesError& error) {
    logLine(std::string("[time-zone] ") + error.what() + "; showing times in the device's zone");
    return resetDisplayZoneToDevice();
  }
  const bool same = zone_ && zoneName_ == ianaName && !fixedOffset_ && status_ == status;
  zone_ = std::move(zone);
  zoneName_ = ianaName;
  fixedOffset_.reset();
  status_ = status;
  if (same) return false;
  changed();
  return true;
}

bool SelectedTimeZone::applyFixedOffsetZone(base::Duration offset) {
  if (!zone_ && fixedOffset_ == offset && status_ == EphemerisTimezoneStatus::longitudeFallback) return false;
  zone_.reset();
  zoneName_.clear();
  fixedOffset_ = offset;
  status_ = EphemerisTimezoneStatus::longitudeFallback;
  changed();
  return true;
}

bool SelectedTimeZone::resetDisplayZoneToDevice() {
  if (!zone_ && !fixedOffset_ && status_ == EphemerisTimezoneStatus::device) return false;
  zone_.reset();
  zoneName_.clear();
  fixedOffset_.reset();
  status_ = EphemerisTimezoneStatus::device;
  changed();
  return true;
}

base::ZonedDateTime SelectedTimeZone::toSelectedTimeZone(const base::DateTime& t) const {
  const std::int64_t micros = t.microsecondsSinceEpoch();
  try {
    if (fixedOffset_) return base::ZonedDateTime(micros, static_cast<std::int32_t>(fixedOffset_->inSeconds()));
    if (zone_) return base::ZonedDateTime(micros, zone_->offsetSecondsAt(micros));
  } catch (const std::out_of_range&) {
    // The reading would leave the date-time range; the argument's own is inside it.
  }
  return base::ZonedDateTime(t);
}

base::DateTime SelectedTimeZone::toSelectedTimeZoneWallClock(const base::WallClock& reading) const {
  try {
    if (fixedOffset_) {
      return base::DateTime::fromMicrosecondsSinceEpoch(reading.asUtcMicroseconds() - fixedOffset_->inMicroseconds(),
                                                  false);
    }
    if (zone_) return base::DateTime::fromMicrosecondsSinceEpoch(zone_->utcFromWallClock(reading), false);
  } catch (const std::out_of_range&) {
    // Past the range in the display zone; the device zone decides below.
  }
  return base::DateTime::local(reading.year, reading.month, reading.day, reading.hour, reading.minute, reading.second,
                         reading.millisecond, reading.microsecond);
}

base::Duration SelectedTimeZone::selectedZoneOffset(const base::DateTime& t) const {
  if (fixedOffset_) return *fixedOffset_;
  if (zone_) return base::Duration::seconds(zone_->offsetSecondsAt(t.microsecondsSinceEpoch()));
  return t.toLocal().timeZoneOffset();
}

base::ZonedDateTime toSelectedTimeZone(const base::DateTime& t) { return SelectedTimeZone::instance().toSelectedTimeZone(t); }

base::DateTime toSelectedTimeZoneWallClock(const base::WallClock& reading) {
  return SelectedTimeZone::instance().toSelectedTimeZoneWallClock(reading);
}

base::DateTime toSelectedTimeZoneWallClock(const base::DateTime& t) {
  return SelectedTimeZone::instance().toSelectedTimeZoneWallClock(t);
}

base::Duration selectedZoneOffset(const base::DateTime& t) { return SelectedTimeZone::instance().selectedZoneOffset(t); }

std::int64_t displayZoneRevision() { return SelectedTimeZone::instance().displayZoneRevision(); }

}  // namespace orvane::platform
