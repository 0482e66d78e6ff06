#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "aerospace/aircraft/core/aircraft_transit_prediction.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// An aircraft is imminent when its transit is at most this far ahead (s).
inline constexpr double kImminentTransitSeconds = 45;
// The final alert comes at most this long before the closest approach (s).
inline constexpr double kFinalTransitAlertSeconds = 5;
// Early alerts of one aircraft are at least this far apart (s).
inline constexpr double kEarlyTransitAlertSpacingSeconds = 20;

// The transit notification shown on this platform, and its payload.
inline constexpr std::int64_t kTransitNotificationId = 880000;
inline constexpr const char* kTransitNotificationPayload = "airplane_transit";
// The pool of alert notification ids, cancelled when the watch stops or is
// reset: the ten ids that follow the transit notification's.
inline constexpr std::array<std::int64_t, 10> kTransitAlertPoolIds{880001, 880002, 880003, 880004, 880005,
                                                                   880006, 880007, 880008, 880009, 880010};

// The alert bookkeeping of the poller: the last alert time of each aircraft
// (hex id) and the aircraft that had their final alert while imminent.
struct TransitAlertBook {
  std::map<std::string, base::DateTime>& lastAlertTimeByHex;
  std::set<std::string>& finalAlertedKeys;
};

// The best prediction when it is a transit at most 45 s ahead; none
// otherwise (also for none).
std::optional<AircraftTransitPrediction> imminentTransitOf(const std::optional<AircraftTransitPrediction>& best);

// Whether the aircraft `hexId`, `secondsUntil` from its closest approach at
// `now`, gets an alert now; records it in the book when it does. A final
// alert (5 s or less) comes once while the aircraft stays imminent; an early
// one not within 20 s of the aircraft's last alert.
bool admitTransitAlert(TransitAlertBook book, const std::string& hexId, double secondsUntil, base::DateTime now);

// Removes the final-alerted keys none of whose parts, split at "-", is an
// imminent aircraft, so a later transit of the same aircraft is alerted again.
void pruneFinalAlertedKeys(std::set<std::string>& finalAlertedKeys, const std::set<std::string>& imminent);

// Whether two imminent transits name the same aircraft (hex id) and target;
// true when both are none.
bool sameImminentTransit(const AircraftTransitPrediction* current, const AircraftTransitPrediction* next);

// The beep of a transit alert: long at 3 s or less, double above 3 and up to
// 10 s, single further ahead.
enum class TransitAlertBeep { single, doubleBeep, longBeep };
TransitAlertBeep transitAlertBeep(double secondsUntil);

// Whether the alert says the transit is happening now (5 s or less ahead).
bool isTransitNowAlert(double secondsUntil);

}  // namespace orvane::aerospace
