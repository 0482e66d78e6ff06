#include "root/startup/install_planning_meteor_showers.h"

#include "common/context/location_service.h"
#include "home/date_time/day_events/ports.h"
#include "home/front_page/card_panel_hooks.h"
#include "map/painters/ports.h"
#include "map/pins/home_map_pin_settings.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/ports.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "planning/meteors/ui/meteor_showers_panel.h"
#include "platform/core/async.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::root {

namespace {

// The built-in shower of the code selected for the sky, none without one.
const planning::MeteorShowerRecord* selectedShower() {
  const std::optional<std::string> code = planning::selectedMeteorShowerCode();
  if (!code) return nullptr;
  for (const planning::MeteorShowerRecord& shower : planning::meteorShowerTable()) {
    if (shower.code == *code) return &shower;
  }
  return nullptr;
}

// The home map's radiant marker: where the selected shower's radiant stands
// and the rate an observer there sees under the place's sky brightness.
std::optional<map::SelectedRadiant> selectedRadiant(const base::DateTime& time, double latitude, double longitude) {
  const planning::MeteorShowerRecord* shower = selectedShower();
  if (!shower) return std::nullopt;
  const astro::AltAz radiant = planning::computeRadiantPosition(*shower, time, latitude, longitude);
  return map::SelectedRadiant{
      .position = {.azimuth = radiant.azimuth, .altitude = radiant.altitude},
      .hourlyRate = planning::visibleHourlyRate(*shower, time, common::LocationService::instance().skyBrightness,
                                                latitude, longitude)};
}

// The date-time panel follows the selected shower's radiant while the meteor
// panel shows it, labelled with the shower's IAU code.
std::optional<home::FollowedSkySelection> followedShower() {
  const planning::MeteorShowerRecord* shower = selectedShower();
  if (!shower || !planning::meteorSkySelection().panelOpen.value()) return std::nullopt;
  return home::FollowedSkySelection{
      .id = shower->code,
      .label = shower->code,
      .positionAt = [shower](const base::DateTime& instant, double latitude,
                             double longitude) -> std::optional<home::HorizontalPosition> {
        const astro::AltAz radiant = planning::computeRadiantPosition(*shower, instant, latitude, longitude);
        return home::HorizontalPosition{.altitude = radiant.altitude, .azimuth = radiant.azimuth};
      }};
}

// The selected shower for the home map and the date-time panel; the other
// kinds keep what their features installed.
void installMeteorSkySelection() {
  map::HomeMapSkySelectionPort sky =
      map::homeMapSkySelectionPort.filled() ? map::homeMapSkySelectionPort.get() : map::HomeMapSkySelectionPort{};
  sky.selectedRadiant = selectedRadiant;
  map::homeMapSkySelectionPort.fill(std::move(sky));
  home::DatePanelSkySelectionPort followed =
      home::datePanelSkySelectionPort.filled() ? home::datePanelSkySelectionPort.get() : home::DatePanelSkySelectionPort{};
  followed.selection = [others = std::move(followed.selection)](
                           home::FollowedSkyKind kind) -> std::optional<home::FollowedSkySelection> {
    if (kind == home::FollowedSkyKind::meteorShower) return followedShower();
    return others ? others(kind) : std::nullopt;
  };
  home::datePanelSkySelectionPort.fill(std::move(followed));
}

}  // namespace

void installPlanningMeteorShowers() {
  installMeteorSkySelection();
  planning::meteorsSkyShowerPort.fill({
      .selectedShower = [] { return viewfinder::viewfinderSettingValues().selectedMeteorShower.value(); },
      .selectShower =
          [](std::optional<std::string> code) {
            viewfinder::viewfinderSettingValues().selectedMeteorShower.setValue(std::move(code));
          },
      .accumulate = &viewfinder::viewfinderSettingValues().meteorAccumulate,
      .accumulationHours = &viewfinder::viewfinderSettingValues().meteorAccumulationHours,
      .aimCameraAt =
          [](double altitude, double azimuth) {
            platform::runDetached(map::homeMapPinSettings().aimCameraAt(azimuth, altitude));
          },
  });

  home::featureCardPageFactory("meteor_showers") = [] { return new planning::MeteorShowersPanel; };

  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  planning::ephemerisToolView(planning::EmbedKind::meteors) = [](const planning::EmbedArguments&,
                                                                   QWidget* parent) -> QWidget* {
    return new planning::MeteorShowersPanel(parent);
  };
  auto cleanUpBefore = hooks.cleanUpTool;
  hooks.cleanUpTool = [cleanUpBefore](planning::EmbedKind tool) {
    if (tool == planning::EmbedKind::meteors) planning::clearMeteorSkySelection();
    if (cleanUpBefore) cleanUpBefore(tool);
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
