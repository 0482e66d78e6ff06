#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "platform/core/value_notifier.h"
#include "weather/tides/core/tide_provider.h"
#include "weather/tides/core/tide_station.h"

namespace orvane::weather {

// The tide station the tide views work against, as chosen by the user, by a
// plan that names one or by the nearest-station search; stored in the
// preferences "noaa_tide_station_id" (the id, for every provider),
// "tide_station_provider", "tide_station_lat", "tide_station_lng" and
// "tide_station_name".
struct TideStationChoice {
  std::string id;
  std::optional<double> latitude{};
  std::optional<double> longitude{};
  std::optional<std::string> name{};
  TideProvider provider = TideProvider::noaa;
  friend bool operator==(const TideStationChoice&, const TideStationChoice&) = default;
};

// The choice made from a station of a list.
TideStationChoice tideStationChoiceOf(const TideStation& station);

// The pinned station; none until one is set or restored.
const std::optional<TideStationChoice>& pinnedTideStation();
// Raised by one whenever the pinned station's id or provider changes.
platform::ValueNotifier<int>& tideStationRevision();

// Pins `choice` (none: clears it) and stores it. A choice without a name for
// the pinned id and provider keeps the pinned name. A nearest-station search
// still loading drops its answer.
QCoro::Task<> setPinnedTideStation(std::optional<TideStationChoice> choice);

// Pins the nearest station within 15 km of the place among the lists of every
// provider covering it (a later station at an equal distance wins), or clears
// the pin when none is that near. A later call or set makes it drop its answer.
QCoro::Task<> pickNearestTideStation(double latitude, double longitude);

// Reads the stored choice once (later calls return at once); a choice is
// restored only when both the id and a known provider are stored.
QCoro::Task<> restorePinnedTideStation();

// Back to nothing pinned and nothing restored (tests).
void resetPinnedTideStationForTesting();

}  // namespace orvane::weather
