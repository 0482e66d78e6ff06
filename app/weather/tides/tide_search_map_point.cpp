/*
 * Turns the state of the tide search page into the group drawn on the home map. It builds either a
 * single model point or the chosen station with its neighbours, then publishes it with the page as
 * owner; the same pointer later withdraws it.
 */
#include "weather/tides/tide_search_map_point.h"

#include <memory>

#include "map/state/tide_map_group.h"
#include "platform/core/async.h"
#include "weather/tides/pinned_tide_station.h"
#include "weather/tides/tide_data_controller.h"
#include "weather/tides/tide_search_page_state.h"

namespace orvane::weather {

void publishTideSearchMapGroup(const TideSearchPageState& page) {
  const TideSearchSession& session = tideSearchSession();
  std::shared_ptr<map::TideMapGroup> group;
  const std::optional<TideStation>& station = page.station();
  // The model point also stands in when the station source is selected but the page has no
  // station.
  if (!page.hasStation() || session.source == TideSource::global || !station) {
    // Data coordinates of (0, 0) count as no data; the group then stays null and the publish call
    // below clears the page's earlier one.
    if (page.dataLatitude() != 0 || page.dataLongitude() != 0) {
      group = std::make_shared<map::TideMapGroup>();
      group->kind = map::TideMapKind::model;
      group->focus = {"model", page.text ? page.text("tide_coastal_point", {}) : std::string("tide_coastal_point"),
                      page.dataLatitude(), page.dataLongitude()};
    }
  } else {
    group = std::make_shared<map::TideMapGroup>();
    group->kind = map::TideMapKind::station;
    group->focus = {tideStationKey(*station), station->name, station->latitude, station->longitude};
    const auto [latitude, longitude] = page.planningPlace();
    group->points = nearbyTideMapPoints(page.stationLists(), station, latitude, longitude);
    // The tap looks the key up in the lists as they were when published.
    group->onPointTap = [lists = page.stationLists()](const std::string& key) {
      for (const auto& [provider, list] : lists) {
        for (const TideStation& candidate : list) {
          if (tideStationKey(candidate) != key) continue;
          // Started without waiting, because the tap callback cannot await the coroutine.
          platform::runDetached(setPinnedTideStation(tideStationChoiceOf(candidate)));
          return;
        }
      }
    };
  }
  map::publishTideMapGroup(&page, std::move(group));
}

void withdrawTideSearchMapGroup(const void* owner) { map::publishTideMapGroup(owner, nullptr); }

void requestTideMapFocus() { map::requestTideMapFocus(); }

}  // namespace orvane::weather
