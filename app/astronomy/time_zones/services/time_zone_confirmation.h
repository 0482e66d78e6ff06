#pragma once

#include <QCoroTask>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"

namespace orvane::astro {

// Selects the display time zone of the planning place. The offline lookup
// answers at once; when the place lies near a zone border, a network
// time-zone service, if its port is filled (ports.h), may confirm or correct
// it. Used on the UI thread.
class TimeZoneConfirmation {
 public:
  // Asks a network time-zone service for the IANA zone name at a place
  // (degrees); none when it has no answer. It must not throw for network
  // failures; an exception is logged and treated as no answer.
  using NetworkZoneLookup = std::function<QCoro::Task<std::optional<std::string>>(double latitude, double longitude)>;

  // A border place is sent to the network again only after a move of at least
  // this many metres.
  static constexpr double kRecheckDistanceMetres = 100.0;

  explicit TimeZoneConfirmation(platform::SelectedTimeZone& selection);
  TimeZoneConfirmation(const TimeZoneConfirmation&) = delete;
  TimeZoneConfirmation& operator=(const TimeZoneConfirmation&) = delete;

  // The process-wide confirmation, over SelectedTimeZone::instance().
  static TimeZoneConfirmation& instance();

  // Selects the zone of the place (degrees) and completes with whether the
  // selection changed. The offline zone, or the longitude's fixed offset where
  // there is none, is selected before the call returns; near a border the
  // network answer, when it comes, is applied unless a newer call has started
  // meanwhile. Fails with std::invalid_argument for a non-finite longitude
  // without an offline zone, before anything changes.
  QCoro::Task<bool> confirmTimeZoneAt(double latitude, double longitude);

  // False when the place (degrees) lies less than kRecheckDistanceMetres from
  // the place remembered at the last check; otherwise remembers it and
  // returns true (also on the first call).
  bool hasMovedSinceZoneCheck(double latitude, double longitude);

  // Grows by one at the start of every confirmTimeZoneAt.
  std::int64_t confirmGeneration() const { return generation_; }

 private:
  struct Place {
    double latitude;
    double longitude;
  };

  platform::SelectedTimeZone& selection_;
  std::int64_t generation_ = 0;
  std::optional<Place> checkedPlace_;
};

// Selects the longitude's fixed offset (longitude / 15 rounded, halves away
// from zero, clamped to -12..14 hours) as the display zone; true when the
// selection changed. Throws std::invalid_argument for a non-finite longitude,
// before anything changes.
bool applyLongitudeOffsetZone(platform::SelectedTimeZone& selection, double longitude);

// Shorthand on TimeZoneConfirmation::instance().
QCoro::Task<bool> confirmTimeZoneAt(double latitude, double longitude);

}  // namespace orvane::astro
