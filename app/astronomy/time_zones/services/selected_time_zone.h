#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/duration.h"
#include "platform/core/listener_handle.h"
#include "base/wall_clock.h"
#include "base/zone_rules.h"
#include "base/zoned_date_time.h"

namespace orvane::platform {

// Where the selected display time zone came from. The date-time panel marks
// unconfirmed and longitude-derived zones.
enum class EphemerisTimezoneStatus {
  device,             // nothing selected: the device's zone
  longitudeFallback,  // a fixed offset derived from the place's longitude
  mapperUnconfirmed,  // the offline zone of a place near a zone border
  mapperConfirmed,    // the offline zone of a place away from any border
  networkConfirmed,   // the zone named by a network time-zone service
};

// The time zone in which the planning views show their times: the device's
// zone until a planning place is chosen, then that place's zone, or a fixed
// offset where no zone is known. At most one of zone and fixed offset is set;
// the status is `device` exactly when neither is, `longitudeFallback` exactly
// when the offset is. The revision grows by one on every real change; caches
// of results that depend on the display zone put it into their keys. Used on
// the UI thread.
class SelectedTimeZone {
 public:
  explicit SelectedTimeZone(std::shared_ptr<const base::ZoneRules> rules);
  SelectedTimeZone(const SelectedTimeZone&) = delete;
  SelectedTimeZone& operator=(const SelectedTimeZone&) = delete;

  // The process-wide selection, over the system's zone rules.
  static SelectedTimeZone& instance();

  // The selected zone and its IANA name, or null / none.
  const std::shared_ptr<const base::IanaZone>& displayZone() const { return zone_; }
  std::optional<std::string_view> displayZoneName() const;
  std::optional<base::Duration> displayZoneFixedOffset() const { return fixedOffset_; }
  EphemerisTimezoneStatus displayZoneStatus() const { return status_; }
  std::int64_t displayZoneRevision() const { return revision_; }

  // Called after every change of the selection, once the revision has grown.
  ListenerHandle addChangeListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }

  // Selects the zone of an IANA name with the status (one of the mapper and
  // network statuses; any other throws std::invalid_argument). An empty name,
  // "unknown", or a name that the rules do not hold (logged) selects the
  // device's zone instead. True when the selection changed: same name and
  // status as before is no change.
  bool applyDisplayZone(std::string_view ianaName, EphemerisTimezoneStatus status);
  // Selects a fixed UTC offset (status longitudeFallback); true when changed.
  bool applyFixedOffsetZone(base::Duration offset);
  // Selects the device's zone (status device); true when changed.
  bool resetDisplayZoneToDevice();

  // The instant read in the display zone: at the fixed offset, in the zone,
  // or, with the device's zone selected or when the zone cannot read the
  // instant, as the argument reads it (UTC or device-local).
  base::ZonedDateTime toSelectedTimeZone(const base::DateTime& t) const;
  // The instant at which the display zone's clocks show the reading, as a
  // device-local date-time: a reading that a clock change skips is moved on by
  // the change, one that it repeats means the earlier instant. With the
  // device's zone selected, or when the zone cannot place the reading, the
  // reading is taken in the device zone (as DateTime::local). Throws
  // std::out_of_range past the DateTime range.
  base::DateTime toSelectedTimeZoneWallClock(const base::WallClock& reading) const;
  // As above with the date-time's fields in its own zone. A device-local
  // date-time cannot carry a reading that the device's clocks skip: pass UTC
  // date-times, or a base::WallClock, to carry arbitrary fields.
  base::DateTime toSelectedTimeZoneWallClock(const base::DateTime& t) const {
    return toSelectedTimeZoneWallClock(base::WallClock::of(t));
  }
  // The display zone's offset from UTC at the instant: the fixed offset, the
  // zone's, or the device zone's.
  base::Duration selectedZoneOffset(const base::DateTime& t) const;

 private:
  void changed();

  std::shared_ptr<const base::ZoneRules> rules_;
  std::shared_ptr<const base::IanaZone> zone_;
  std::string zoneName_;  // meaningful while zone_ is set
  std::optional<base::Duration> fixedOffset_;
  EphemerisTimezoneStatus status_ = EphemerisTimezoneStatus::device;
  std::int64_t revision_ = 0;
  ListenerList<> listeners_;
};

// Shorthands on SelectedTimeZone::instance().
base::ZonedDateTime toSelectedTimeZone(const base::DateTime& t);
base::DateTime toSelectedTimeZoneWallClock(const base::WallClock& reading);
base::DateTime toSelectedTimeZoneWallClock(const base::DateTime& t);
base::Duration selectedZoneOffset(const base::DateTime& t);
std::int64_t displayZoneRevision();

}  // namespace orvane::platform
