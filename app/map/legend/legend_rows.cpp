/*
 * Gathers the map legend's rows from the current layer flags, pins and sky brightness.
 * buildLegendRows runs the registry's groups in turn over one vector and then drops repeated rows;
 * the row functions here append to such a vector, or leave it alone when their layer is off or a
 * pin they need is unset. The key in MapLegendState outlives a single build and stops rebuilds
 * from starting the same brightness lookup twice. Buttons and custom content are handed over as
 * builders that run later, when a row's view is made.
 */
#include "map/legend/legend_rows.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/format/length_formatters.h"
#include "common/sky/core/bortle_class.h"
#include "common/sky/core/light_pollution_palette.h"
#include "map/legend/aerospace_legend_rows.h"
#include "map/legend/aurora_legend_rows.h"
#include "map/legend/bow_legend_rows.h"
#include "map/legend/camera_cloud_legend_rows.h"
#include "map/legend/core/legend_rules.h"
#include "map/legend/legend_row_view.h"
#include "map/legend/legend_samples.h"
#include "map/legend/legend_texts.h"
#include "map/legend/ports.h"
#include "map/pins/camera_height_reset.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/overlay_switch_actions.h"
#include "map/surface/ports.h"
#include "map/surface/sight_line_distance_view.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }

}  // namespace

void cameraHeightRows(std::vector<LegendRow>& rows, QWidget* context) {
  const map::HomeMapCameraState& camera = map::homeMapCameraState();
  const double height = camera.cameraHeightM.value();
  const double surface = camera.cameraSurfaceHeightM.value();
  // Heights from 0 to 2 m above the surface, both ends included, add no row.
  if (!isCameraHeightUnusual(height, surface)) return;
  const auto& colors = Theme::of(context).colors();
  const QString reset =
      legendText(context, "align_camera_height_reset", {{"height", common::formatHeightPrecise(usualTripodHeightM())}});
  rows.push_back({
      .sample = legendIconSample("height", 16, colors.statusCaution),
      .label = legendText(context, "align_camera_height_unusual",
                          {{"height", common::formatHeightPrecise(height - surface)}}),
      .id = "camera-height-unusual",
      .trailing =
          [reset, accent = colors.accent](QWidget* parent) -> QWidget* {
            // This runs after cameraHeightRows has returned, so the text and the colour are
            // captured by value and the view's own parent is used instead of `context`.
            return new LegendIconButtonView({.icon = "restart_alt",
                                             .colour = accent,
                                             .tooltip = reset,
                                             .action =
                                                 [parent] {
                                                   resetCameraHeight(parent);
                                                   // The search is restarted only after the reset has
                                                   // been called, and not at all when the port holds no
                                                   // function for it.
                                                   if (const auto& restart =
                                                           mapLegendFeaturesPort.get().restartAlignmentSearch) {
                                                     restart();
                                                   }
                                                 },
                                             .id = "legend-camera-height-reset"},
                                            parent);
          },
  });
}

void sightLineRows(std::vector<LegendRow>& rows, QWidget* context) {
  const map::HomeMapCameraState& camera = map::homeMapCameraState();
  // The sight line has two ends, so both the camera pin and the scene pin must be set besides the
  // flag.
  if (!homeMapLayerFlags().sightLine.value() || !camera.cameraPinPoint.value() || !camera.scenePinPoint.value()) return;
  // The ramp is sampled at 0, 0.5 and 1, which gives hues of 0, 87 and 144 degrees: red,
  // yellow-green and green.
  rows.push_back({.sample = legendGradientSample({argb(clearanceRampColour(0)), argb(clearanceRampColour(0.5)),
                                                  argb(clearanceRampColour(1))}),
                  .label = legendText(context, "hmleg_blocked_to_clear"),
                  .id = "sight-line-clearance",
                  .trailing = legendCloseButton("legend-sight-line-close", [] { setSightLineOverlay(false); })});
  const QString distance = legendText(context, "text_distance");
  LegendRow row{.sample = legendIconSample("straighten", 14), .label = distance, .id = "sight-line-distance"};
  // The content takes the label's place in LegendRowView. It is handed the controller and the
  // camera state, so no distance is worked out while the rows are gathered.
  row.content = [distance](QWidget* parent) -> QWidget* {
    return new SightLineDistanceView(distance, HomeMapController::instance(), homeMapCameraState(), parent);
  };
  rows.push_back(std::move(row));
}

void dofRows(std::vector<LegendRow>& rows, QWidget* context) {
  const auto& panelOpen = mapLayerFeaturesPort.get().dofPanelOpen;
  // An open panel is enough to show the rows even with the circles switched off. The port's
  // function may be empty, so it is tested before it is called.
  const bool wanted = homeMapLayerFlags().dofCircles.value() || (panelOpen && panelOpen());
  if (!wanted || !map::homeMapCameraState().cameraPinPoint.value()) return;
  // Of the four rows only this first one carries a close button.
  rows.push_back({.sample = legendLineSample(argb(0xFFAF52DE), 3),
                  .label = legendText(context, "hmsel_dof_focus"),
                  .id = "dof-focus",
                  .trailing = legendCloseButton("legend-dof-close", closeDofRows)});
  rows.push_back({.sample = legendLineSample(argb(0xFF34C759), 3), .label = legendText(context, "hmsel_dof_near"),
                  .id = "dof-near"});
  rows.push_back({.sample = legendLineSample(argb(0xFF0A84FF), 3), .label = legendText(context, "hmsel_dof_far"),
                  .id = "dof-far"});
  rows.push_back({.sample = legendLineSample(argb(0xFFFF9F0A), 3), .label = legendText(context, "text_hyperfocal"),
                  .id = "dof-hyperfocal"});
}

namespace {

// Starts the sky-brightness lookup of the legend's place once per place
// while the location service has no value; when it ends for the same place
// the key is forgotten, so that a later rebuild may ask again.
void ensureLegendBrightness(const std::shared_ptr<MapLegendState>& state) {
  common::LocationService& service = common::LocationService::instance();
  if (service.skyBrightness) return;
  const std::optional<common::GeoPoint> place = legendPlace();
  if (!place) return;
  std::string key = skyBrightnessPlaceKey(place->latitude, place->longitude);
  // An equal key means that a lookup for this place is still under way, so rebuilding the legend
  // meanwhile starts no second one.
  if (state->skyBrightnessKey == key) return;
  // The key is stored before the lookup starts. In the other order, a lookup that ended at once
  // would find no key to clear, and the key stored afterwards would block later attempts.
  state->skyBrightnessKey = key;
  // The values are passed as parameters because a coroutine keeps its parameters in its own frame,
  // while captures would die with this temporary lambda at the first suspension. The weak pointer
  // lets the legend's state go away during the lookup.
  platform::runDetached([](common::GeoPoint at, std::string asked, std::weak_ptr<MapLegendState> legend) -> QCoro::Task<> {
    co_await common::lookupSkyBrightness(common::LocationService::instance(), at.latitude, at.longitude);
    const std::shared_ptr<MapLegendState> still = legend.lock();
    // If the place has changed during the wait, the key belongs to a newer lookup and must stay,
    // or a rebuild would start that one again.
    if (still && still->skyBrightnessKey == asked) still->skyBrightnessKey.reset();
  }(*place, std::move(key), state));
}

}  // namespace

void lightPollutionRows(std::vector<LegendRow>& rows, QWidget* context, const std::shared_ptr<MapLegendState>& state) {
  if (!homeMapLayerFlags().lightPollution.value()) return;
  // Starts the lookup without waiting for it: the entry below uses the brightness held now, and a
  // result that comes later shows only in a later build.
  ensureLegendBrightness(state);
  const BortleLegendEntry entry = bortleLegendEntry(context);
  rows.push_back({.sample = legendBoxSample(entry.colour),
                  .label = entry.text,
                  .id = "light-pollution-bortle",
                  .trailing = legendCloseButton("legend-light-pollution-close", [] { setLightPollutionLayer(false); })});
}

void visibleInfraredLegendRows(std::vector<LegendRow>& rows, QWidget* context) {
  if (!homeMapLayerFlags().visibleInfrared.value()) return;
  std::vector<QColor> ramp;
  for (std::uint32_t c : common::kNightLightsLegendRamp) ramp.push_back(argb(c));
  // The icon takes the ramp's last colour, so the ramp must hold at least one.
  rows.push_back({.sample = legendIconSample("satellite_alt_rounded", 15, ramp.back()),
                  .label = legendText(context, "hmprefs_visible_infrared"),
                  .id = "visible-infrared-title",
                  .trailing =
                      legendCloseButton("legend-visible-infrared-close", [] { setVisibleInfraredLayer(false); })});
  // The label "0" stands before the bar and the radiance text after it, as gradientLine places
  // them.
  rows.push_back({.sample = legendEmptySample(),
                  .label = QStringLiteral("0"),
                  .gradientLabel = LegendGradientLabel{ramp, legendText(context, "hmleg_viirs_radiance_high")},
                  .id = "visible-infrared-radiance"});
}

BortleLegendEntry bortleLegendEntry(QWidget* context) {
  const std::optional<double> brightness = common::LocationService::instance().skyBrightness;
  // A brightness of -1 is treated like a missing one and gives the "unknown" text in the dim
  // colour.
  if (!brightness || *brightness == -1) {
    return {legendText(context, "ephem_exposure_bortle_unknown"), Theme::of(context).colors().dimText};
  }
  // An index past the palette's end falls back to the last colour. The palette must not be empty,
  // or size() - 1 would wrap round to a huge number.
  const std::size_t index = std::min(common::lightPollutionColourIndex(*brightness), common::kLightPollutionPalette.size() - 1);
  return {legendText(context, "ephem_exposure_bortle", {{"value", std::to_string(common::bortleClassOf(*brightness))}}),
          argb(common::kLightPollutionPalette[index])};
}

// Tries the planning place first, then the selected pin, the camera pin and the scene pin. A
// selected pin without a point doesn't end the search but falls through to the camera pin; the
// result is empty when none of them is set.
std::optional<common::GeoPoint> legendPlace() {
  if (const auto& place = common::PlanningContext::instance().place().value()) return place;
  map::HomeMapCameraState& camera = map::homeMapCameraState();
  if (const auto& selected = camera.selectedPinKind.value()) {
    if (const auto& point = camera.pinPoint(*selected).value()) return point;
  }
  if (const auto& point = camera.cameraPinPoint.value()) return point;
  return camera.scenePinPoint.value();
}

std::vector<LegendRow> buildLegendRows(QWidget* context, const std::shared_ptr<MapLegendState>& state,
                                       const MapLayerRegistry& registry) {
  std::vector<LegendRow> rows;
  // The groups append to the same vector, so their order is the legend's order, and where two
  // groups give the same key the earlier group's row is the one that dedupeLegendRows keeps.
  for (const MapLayerLegendRows* group : registry.legendGroups()) group->build(rows, context, state);
  return dedupeLegendRows(std::move(rows));
}

}  // namespace orvane::map
