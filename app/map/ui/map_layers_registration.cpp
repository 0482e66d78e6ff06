/*
 * Registers six map layers, each with its row in the layers sheet, the flags that switch it and,
 * for some, legend groups. The initialiser of kRowsRegistered builds the list with rowsOnly and
 * hands the entries to the shared MapLayerRegistry in order. That happens during static
 * initialisation, so the flags, the preferences and the registry must be usable that early. The
 * definitions here have internal linkage, so in a static library the linker must be made to keep
 * this object, or the rows are not registered.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "map/legend/aerospace_legend_rows.h"
#include "map/legend/bow_legend_rows.h"
#include "map/legend/legend_group_order.h"
#include "map/legend/legend_rows.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/state/map_preferences.h"
#include "map/surface/ui/layer_sheet_rows.h"

// The registrations of the layers the map's features draw whose rows the map
// builds: their switches, layers-sheet rows and legend groups.
namespace orvane::map {

namespace {

using Section = MapLayerSheetRow::Section;
using Close = std::function<void()>;
using LegendGroup = MapLayerLegendRows;

// A legend group of rows that need no legend state.
LegendGroup legendGroup(int order, void (*build)(std::vector<LegendRow>&, QWidget*)) {
  // Adapts a two-argument builder to the signature of a legend group by dropping the state
  // argument. A builder that reads the legend state needs its own lambda, as the bow and aerospace
  // groups have.
  return {.order = order, .build = [build](std::vector<LegendRow>& rows, QWidget* context,
                                           const std::shared_ptr<MapLegendState>&) { build(rows, context); }};
}

// Fields of the registration that are not named here keep their defaults. The flags are stored as
// pointers, so the preferences they point to must live as long as the registration.
MapLayerRegistration rowsOnly(std::string key, Section section, int order,
                              std::function<QWidget*(QWidget*, QWidget*, const Close&)> build,
                              std::vector<MapPreference*> flags, std::vector<LegendGroup> legend = {}) {
  return {.key = std::move(key),
          .sheetRow = MapLayerSheetRow{.section = section, .order = order, .build = std::move(build)},
          .legendRows = std::move(legend),
          .flags = std::move(flags)};
}

// The rows of the layers that the map's features draw, in the sheet's order,
// with their legend groups.
[[maybe_unused]] const bool kRowsRegistered = [] {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  MapPreferences& preferences = mapPreferences();
  // An order value is unique only within its section: 10 is used by camera_lines in overlays and
  // by live_aerospace in aerospace. The loop variable is a copy because the elements of an
  // initializer list are const and cannot be moved from.
  for (MapLayerRegistration registration : {
           rowsOnly("camera_lines", Section::overlays, 10, cameraLinesRows,
                    {&flags.sightLine, &flags.cameraFan, &flags.dofCircles},
                    {legendGroup(kLegendCameraHeight, cameraHeightRows), legendGroup(kLegendSightLine, sightLineRows),
                     legendGroup(kLegendDepthOfField, dofRows)}),
           rowsOnly("plans", Section::overlays, 20,
                    [](QWidget*, QWidget* section, const Close&) { return plansLayerRow(section); }, {&flags.plans}),
           rowsOnly("location_and_markers", Section::overlays, 30, locationAndMarkerRows,
                    {&preferences.myLocation, &flags.serverMarkers, &flags.publishedMarkerOriginals, &flags.osmPois}),
           rowsOnly("models", Section::overlays, 40, modelRows, {&preferences.models, &preferences.modelShadows}),
           rowsOnly("sky_bodies", Section::overlays, 50, skyBodyRows,
                    {&flags.sun, &flags.moon, &flags.dayNight, &flags.sunMoonPaths, &flags.elevationCircles,
                     &flags.sunSweep, &flags.moonSweep, &flags.milkyWay, &flags.rainbow, &flags.moonbow},
                    {{.order = kLegendBows,
                      .build = [](std::vector<LegendRow>& rows, QWidget* context,
                                  const std::shared_ptr<MapLegendState>& state) { bowLegendRows(rows, context, *state); }}}),
           rowsOnly("live_aerospace", Section::aerospace, 10, liveAerospaceRows,
                    {&flags.liveSatellites, &flags.liveRockets, &flags.liveAirplanes},
                    {{.order = kLegendAerospace,
                      .build = [](std::vector<LegendRow>& rows, QWidget* context,
                                  const std::shared_ptr<MapLegendState>& state) {
                        // Dereferences the state, so this group must be built with a non-null
                        // legend state.
                        aerospaceLegendRows(rows, context, *state);
                      }}}),
       }) {
    MapLayerRegistry::instance().add(std::move(registration));
  }
  // The value itself carries no information; initialising the constant is what makes the lambda
  // run.
  return true;
}();

}  // namespace

}  // namespace orvane::map
