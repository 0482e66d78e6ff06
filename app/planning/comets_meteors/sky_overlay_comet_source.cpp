/*
 * Supplies the sky overlay with comet markers and a comet list. Both selectedCometMarker and the
 * position callback of each listed comet go through cometMarkerAt, so their markers follow the
 * same rules. The list is fetched in a detached coroutine that ends in either the list callback or
 * the error callback when the fetch finishes or throws.
 */
#include "planning/comets_meteors/sky_overlay_comet_source.h"

#include <exception>
#include <utility>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "planning/comets_meteors/comet_list_fetch.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "platform/core/async.h"

namespace orvane::planning {

std::optional<map::CometMarker> cometMarkerAt(const CometEntry& comet, const base::DateTime& time, double latitude,
                                              double longitude) {
  const std::optional<CometSkyState> sky =
      minorBodyHorizontalPosition(comet, platform::toSelectedTimeZone(time), latitude, longitude);
  if (!sky) return std::nullopt;
  // An altitude of exactly 0 counts as not above the horizon.
  return map::CometMarker{.name = comet.shortName,
                          .azimuth = sky->azimuth,
                          .altitude = sky->altitude,
                          .aboveHorizon = sky->altitude > 0,
                          .distance = sky->delta};
}

std::optional<map::CometMarker> selectedCometMarker(const base::DateTime& time, double latitude, double longitude) {
  const std::optional<CometEntry>& comet = selectedComet().value();
  // Both conditions are needed: a comet can still be stored while the selection flag is off.
  if (!cometSelection().value() || !comet) return std::nullopt;
  return cometMarkerAt(*comet, time, latitude, longitude);
}

void fetchSkyOverlayComets(double magnitudeLimit, std::function<void(std::vector<map::ListedComet>)> onList,
                           std::function<void(const std::string& error)> onError) {
  // The limit and callbacks are parameters, not captures, because a coroutine keeps its parameters
  // in its own frame while captures would die with this temporary lambda at the end of the
  // statement.
  platform::runDetached([](double limit, std::function<void(std::vector<map::ListedComet>)> listed,
                           std::function<void(const std::string&)> failed) -> QCoro::Task<> {
    CometListFetch fetch;
    try {
      fetch = co_await fetchCometList(limit);
    } catch (const std::exception& error) {
      failed(error.what());
      co_return;
    }
    std::vector<map::ListedComet> comets;
    for (CometEntry& comet : fetch.comets) {
      // Name and magnitude are taken out first, since the entry itself moves into the position
      // callback. That callback owns its entry and so works after fetch is gone.
      std::string name = comet.shortName;
      const std::optional<double> magnitude = comet.currentMagnitude;
      comets.push_back({.name = std::move(name),
                        .magnitude = magnitude,
                        .position = [entry = std::move(comet)](const base::DateTime& time, double latitude,
                                                               double longitude) {
                          return cometMarkerAt(entry, time, latitude, longitude);
                        }});
    }
    listed(std::move(comets));
  }(magnitudeLimit, std::move(onList), std::move(onError)));
}

}  // namespace orvane::planning
