/*
 * Decides when a predicted transit is worth an alert and how it sounds. A best prediction is first
 * narrowed to an imminent one; admission then limits repeats per aircraft, and pruning frees the
 * final-alert keys of aircraft no longer imminent. The bookkeeping lives with the caller, so
 * admission and pruning must work on the same key set.
 */
#include "aerospace/aircraft/core/transit_alert_rules.h"

#include <string_view>

namespace orvane::aerospace {

std::optional<AircraftTransitPrediction> imminentTransitOf(const std::optional<AircraftTransitPrediction>& best) {
  if (!best || !isTransitPrediction(*best)) return std::nullopt;
  // A value that is not a number compares false and so is not imminent.
  if (!(best->secondsAhead <= kImminentTransitSeconds)) return std::nullopt;
  return best;
}

// The book is passed by value but holds references, so entries written here land in the caller's
// containers.
bool admitTransitAlert(TransitAlertBook book, const std::string& hexId, double secondsUntil, base::DateTime now) {
  const bool final = secondsUntil <= kFinalTransitAlertSeconds;
  if (final) {
    // A final alert ignores the 20 s spacing: one at 4 s is admitted even if an early one came 3 s
    // before.
    if (!book.finalAlertedKeys.insert(hexId).second) return false;
  } else if (const auto last = book.lastAlertTimeByHex.find(hexId); last != book.lastAlertTimeByHex.end()) {
    const double sinceSeconds = static_cast<double>(now.difference(last->second).inMicroseconds()) / 1e6;
    if (sinceSeconds < kEarlyTransitAlertSpacingSeconds) return false;
  }
  book.lastAlertTimeByHex.insert_or_assign(hexId, now);
  return true;
}

void pruneFinalAlertedKeys(std::set<std::string>& finalAlertedKeys, const std::set<std::string>& imminent) {
  std::erase_if(finalAlertedKeys, [&](const std::string& key) {
    // A key such as "4CA9B2-sun" is tried as "4CA9B2" and then as "sun"; one imminent part keeps
    // it.
    std::string_view rest = key;
    while (true) {
      const auto dash = rest.find('-');
      if (imminent.contains(std::string(rest.substr(0, dash)))) return false;
      if (dash == std::string_view::npos) return true;
      rest.remove_prefix(dash + 1);
    }
  });
}

bool sameImminentTransit(const AircraftTransitPrediction* current, const AircraftTransitPrediction* next) {
  if (current == nullptr || next == nullptr) return current == next;
  return current->aircraft.id == next->aircraft.id && current->target == next->target;
}

TransitAlertBeep transitAlertBeep(double secondsUntil) {
  if (secondsUntil <= 3) return TransitAlertBeep::longBeep;
  if (secondsUntil <= 10) return TransitAlertBeep::doubleBeep;
  return TransitAlertBeep::single;
}

bool isTransitNowAlert(double secondsUntil) { return secondsUntil <= kFinalTransitAlertSeconds; }

}  // namespace orvane::aerospace
