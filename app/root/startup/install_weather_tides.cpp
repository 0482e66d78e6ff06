/*
 * Links plans and the pinned tide station in both directions. Opening a plan turns its station
 * record into a choice and pins it, or pins the station nearest a point; the live state port turns
 * the pin back into the plan's fields. Both ports are read, extended and filled again, so
 * functions set in them earlier stay.
 */
#include "root/startup/install_weather_tides.h"

#include "user_data/plans/ports.h"
#include "weather/tides/pinned_tide_station.h"

namespace orvane::root {

namespace {

// No record gives nullopt, which the opening port passes on as the new pin. An empty name becomes
// no name, and the live state below does the reverse, so a nameless station comes through both
// conversions unchanged.
std::optional<weather::TideStationChoice> choiceOfPlanRecord(const std::optional<user_data::TideStationRecord>& record) {
  if (!record) return std::nullopt;
  const std::optional<weather::TideProvider> provider = weather::tideProviderByName(record->provider);
  // The plan reader keeps only records of known providers.
  if (!provider) return std::nullopt;
  return weather::TideStationChoice{.id = record->id,
                                    .latitude = record->latitude,
                                    .longitude = record->longitude,
                                    .name = record->name.empty() ? std::nullopt : std::optional(record->name),
                                    .provider = *provider};
}

}  // namespace

void installWeatherTidesPorts() {
  user_data::PlanOpeningPort opening =
      user_data::planOpeningPort.filled() ? user_data::planOpeningPort.get() : user_data::PlanOpeningPort{};
  opening.selectTideStation = [](std::optional<user_data::TideStationRecord> station) -> QCoro::Task<> {
    co_await weather::setPinnedTideStation(choiceOfPlanRecord(station));
  };
  opening.selectNearestTideStation = [](common::GeoPoint near) -> QCoro::Task<> {
    co_await weather::pickNearestTideStation(near.latitude, near.longitude);
  };
  user_data::planOpeningPort.fill(std::move(opening));

  user_data::PlanLiveStatePort live =
      user_data::planLiveStatePort.filled() ? user_data::planLiveStatePort.get() : user_data::PlanLiveStatePort{};
  live.tideStation = []() -> std::optional<user_data::PlanLiveState::TideStation> {
    // The pin is read at each call, so the plan gets the station pinned at that moment.
    const auto& pinned = weather::pinnedTideStation();
    if (!pinned) return std::nullopt;
    return user_data::PlanLiveState::TideStation{.provider = std::string(weather::tideProviderName(pinned->provider)),
                                                 .id = pinned->id,
                                                 .latitude = pinned->latitude,
                                                 .longitude = pinned->longitude,
                                                 .name = pinned->name.value_or("")};
  };
  user_data::planLiveStatePort.fill(std::move(live));
}

}  // namespace orvane::root
