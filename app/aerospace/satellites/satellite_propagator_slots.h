#pragma once

#include <map>
#include <optional>
#include <string>

#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/tle_record.h"
#include "platform/core/value_notifier.h"

namespace orvane::aerospace {

// The propagators the sky views merge over their current element sets: the
// historical trackers of a past planning time, and above them the explicit
// set the station transit layer installs. Every change raises the revision
// so that map layers redraw. Used on the UI loop.
class SatellitePropagatorSlots {
 public:
  static SatellitePropagatorSlots& instance();

  // Builds one tracker per element set (empty memo, initialised record)
  // under its key; none or an empty map empties the slot. Raises the
  // revision by one.
  void installHistoricalTrackers(const std::optional<std::map<std::string, TleRecord>>& sets);
  const std::optional<std::map<std::string, SatelliteTracker>>& historicalTrackers() const { return historical_; }

  // Installs (or with none clears) the explicit set that takes precedence
  // over current and historical element sets.
  void setSatellitePropagators(std::optional<std::map<std::string, SatelliteTracker>> propagators);
  bool hasExplicitPropagators() const { return explicit_.has_value(); }

  platform::ValueNotifier<int>& revision() { return revision_; }

  void resetForTesting();

 private:
  SatellitePropagatorSlots() = default;

  std::optional<std::map<std::string, SatelliteTracker>> historical_;
  std::optional<std::map<std::string, SatelliteTracker>> explicit_;
  platform::ValueNotifier<int> revision_{0};
};

}  // namespace orvane::aerospace
