/*
 * Builds the layers sheet's overlay rows and lists the state they depend on. Rows are snapshots: a
 * builder reads the flags once, and a tap changes a flag or runs an action without touching the
 * row. The sheet listens to what layersSheetSources returns and builds everything anew, which is
 * how a row gets its new look. Groups of rows reach the sheet through the layer registry, where a
 * group that does not apply answers null and is left out.
 */
#include "map/surface/ui/layers_sheet_sections.h"

#include <QLabel>
#include <QToolButton>
#include <algorithm>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/markers/local_marker_visibility.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "map/state/map_preferences.h"
#include "map/state/map_surface_capabilities.h"
#include "map/state/tile_source_host_health.h"
#include "map/surface/google_substitute.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/overlay_switch_actions.h"
#include "map/surface/ports.h"
#include "map/surface/windy_layer_choices.h"
#include "map/surface/layer_controls.h"
#include "map/surface/ui/layer_sheet_rows.h"
#include "map/surface/layer_toggle_row.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;
using Row = LayerToggleRow::Content;

// Looks a key up in the app messages, while cards below uses the app localizations. The two are
// separate sources, so a key has to go to the helper whose source holds it.
QString viviz(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

QString cards(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appLocalizationsOf(context)->message(key));
}

void showNotAvailable(const QWidget* context, std::string_view what) {
  platform::logLine("[layers] " + std::string(what) + " is not available");
  common::showSnackMessage(context, viviz(context, "home_not_available"), std::nullopt, std::chrono::seconds(2));
}

// A row bound to one of the map display preferences.
QWidget* preferenceRow(QWidget* parent, const QString& title, MapPreference& preference,
                       std::optional<std::string> anchorId = std::nullopt) {
  // The tap reads the preference again and inverts what it holds then, unlike the flip rows, which
  // invert the value they were built with. The preference is captured by reference and must
  // outlive the row.
  return new LayerToggleRow(
      {.title = title,
       .on = preference.value(),
       .onTap = [&preference] { setMapPreference(preference, !preference.value()); },
       .anchorId = std::move(anchorId)},
      parent);
}

// The row of a switch with its flip; the value is the one shown.
Row flip(const QString& title, MapPreference& flag, const char* anchor) {
  // Captured at build time, so a tap sets the opposite of what the user sees: a row shown as on
  // sets false, even if the flag has changed since. A second tap before the rebuild sets the same
  // value again instead of flipping back.
  const bool shown = flag.value();
  return {.title = title,
          .on = shown,
          .onTap = [&flag, shown] { setLayerFlag(flag, !shown); },
          .anchorId = std::string("map_layers.overlays.") + anchor};
}

// The row of a switch whose action does more than publish and store it.
Row flip(const QString& title, const MapPreference& flag, const char* anchor, void (*action)(bool)) {
  // Here the flag is only read; storing and publishing the new value is left to the action.
  const bool shown = flag.value();
  return {.title = title,
          .on = shown,
          .onTap = [action, shown] { action(!shown); },
          .anchorId = std::string("map_layers.overlays.") + anchor};
}

// A switch of another feature's layer: its action when that feature is
// built, else the not-available message.
Row featureRow(QWidget* context, const QString& title, const MapPreference& flag, const char* anchor,
               bool available, void (*action)(bool), const char* what) {
  // Both the value and the availability are fixed when the row is built. An unavailable feature
  // still gets a row, and its tap only shows the message and leaves the flag alone.
  const bool shown = flag.value();
  return {.title = title,
          .on = shown,
          .onTap = [context, available, action, shown, what] {
            if (available) {
              action(!shown);
            } else {
              showNotAvailable(context, what);
            }
          },
          .anchorId = std::string("map_layers.aerospace.") + anchor};
}

QWidget* strip(QWidget* parent, const std::vector<Row>& contents) {
  // The order of the contents is the order of the rows in the strip.
  std::vector<QWidget*> rows;
  for (const Row& content : contents) rows.push_back(new LayerToggleRow(content, parent));
  return layerChipStrip(rows, parent);
}

}  // namespace

// The plans switch with the folder and date choices of the plans shown.
QWidget* plansLayerRow(QWidget* parent) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  const bool shown = flags.plans.value();
  // The entries must stay in the same order as the labels of the menus below, since the chips work
  // with positions only. Static storage lets the callbacks, which capture nothing, use the arrays.
  static constexpr HomeMapPlansScope kScopes[] = {HomeMapPlansScope::currentFolder, HomeMapPlansScope::all};
  static constexpr HomeMapPlansRange kRanges[] = {HomeMapPlansRange::all,       HomeMapPlansRange::pastYear,
                                           HomeMapPlansRange::thisMonth, HomeMapPlansRange::nextMonth,
                                           HomeMapPlansRange::nextYear,  HomeMapPlansRange::future};
  // Turns the current choice into its menu position: nextMonth is at index 3, where the label for
  // the next month stands. A value missing from the array would give the array's length, which is
  // no valid position, so a new enumerator needs both an entry and a label.
  const auto indexOf = [](const auto& values, auto value) {
    return static_cast<std::size_t>(std::find(std::begin(values), std::end(values), value) - std::begin(values));
  };
  std::vector<QWidget*> controls{
      new LayerToggleRow(flip(cards(parent, "text_plans"), flags.plans, "plans", setPlansOverlay), parent),
      layerMenuChip(parent, {viviz(parent, "text_current_folder"), viviz(parent, "hmprefs_plans_scope_all")},
               indexOf(kScopes, flags.plansScope.value()), shown,
               [](std::size_t index) { setPlansScope(kScopes[index]); }, "plans_scope"),
      layerMenuChip(parent,
               {viviz(parent, "hmprefs_plans_range_all"), viviz(parent, "text_past_year"),
                viviz(parent, "text_this_month"), viviz(parent, "hmprefs_plans_range_next_month"),
                viviz(parent, "hmprefs_plans_range_next_year"), viviz(parent, "hmprefs_plans_range_future")},
               indexOf(kRanges, flags.plansRange.value()), shown,
               [](std::size_t index) { setPlansRange(kRanges[index]); }, "plans_range"),
  };
  return layerChipStrip(controls, parent);
}

namespace {

// A coroutine, because the first-use prompt may wait for the user. The close callback is taken by
// value so that it lives in the coroutine's frame and not in the row that was tapped.
QCoro::Task<> turnOnLiveAirplanes(QWidget* context, std::function<void()> closeSheet) {
  const MapLayerFeaturesPort& port = mapLayerFeaturesPort.get();
  // Without a prompt in the port the layer goes on directly. With one, a false answer leaves the
  // layer off.
  if (port.promptAirplaneLiveFirstUse && !co_await port.promptAirplaneLiveFirstUse(context, std::move(closeSheet))) {
    co_return;
  }
  setLiveAircraftLayerEnabled(true);
}

// The overlay rows, each group registered as a layer's rows.
using Section = MapLayerSheetRow::Section;
using Close = std::function<void()>;

}  // namespace

QWidget* cameraLinesRows(QWidget* parent, QWidget* section, const Close&) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  Row fan = flip(viviz(parent, "hmprefs_field_of_view"), flags.cameraFan, "fov");
  // Replaces the plain flip: turning the fan on also calls levelMapForFieldOfView, after the flag
  // is set. Turning it off leaves the map as it is.
  fan.onTap = [&flags, shown = flags.cameraFan.value()] {
    setLayerFlag(flags.cameraFan, !shown);
    if (!shown) levelMapForFieldOfView();
  };
  return strip(section, {flip(viviz(parent, "hmprefs_sight_line"), flags.sightLine, "sight_line", setSightLineOverlay),
                         fan, flip(viviz(parent, "hmprefs_dof_circles"), flags.dofCircles, "dof", setDofCirclesOverlay)});
}


QWidget* locationAndMarkerRows(QWidget* parent, QWidget* section, const Close&) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  MapPreferences& preferences = mapPreferences();
  // This switch is kept with the common marker code and not in the layer flags, so it has its own
  // row and its own entry in layersSheetSources.
  const bool myMarkers = common::localMarkersVisible().value();
  const bool onlineMarkers = flags.serverMarkers.value();
  Row published =
      flip(viviz(parent, "hmprefs_my_published_markers"), flags.publishedMarkerOriginals, "my_published_markers");
  // Undimmed in one case out of four: my markers on and online markers off. The row is only
  // dimmed, not blocked as the shadows row in modelRows is.
  published.dimmed = !(myMarkers && !onlineMarkers);
  std::vector<QWidget*> markerRows{
      preferenceRow(section, viviz(parent, "hmprefs_my_location"), preferences.myLocation),
      new LayerToggleRow({.title = viviz(parent, "align_type_my_markers"),
                          .on = myMarkers,
                          .onTap = [myMarkers] { common::setLocalMarkersVisible(!myMarkers); },
                          .anchorId = "map_layers.overlays.my_markers"},
                         section),
      new LayerToggleRow(
          flip(viviz(parent, "udl_online_markers"), flags.serverMarkers, "online_markers", setOnlineMarkersEnabled),
          section),
      new LayerToggleRow(published, section),
      new LayerToggleRow(flip(viviz(parent, "hmprefs_osm_pois"), flags.osmPois, "osm_pois", setOsmPoiLayerEnabled),
                         section),
  };
  return layerChipStrip(markerRows, section);
}


// On the engines that stand models up in a tilted map.
QWidget* modelRows(QWidget* parent, QWidget* section, const Close&) {
  MapPreferences& preferences = mapPreferences();
  const HomeMapProvider provider = homeMapProviderChoice().value();
  // Both conditions must hold, one of the three providers and a surface that can be tilted.
  // Otherwise null is returned, which addRegisteredRows takes as no rows.
  if ((provider != HomeMapProvider::google && provider != HomeMapProvider::amap &&
       provider != HomeMapProvider::mapbox) ||
      !activeMapSurfaceCapabilities().value().tiltGesture) {
    return nullptr;
  }
  const bool models = preferences.models.value();
  return strip(section, {{.title = viviz(parent, "hmprefs_models"),
                          .on = models,
                          .onTap = [&preferences, models] { setMapPreference(preferences.models, !models); },
                          .subtitle = viviz(parent, "hmprefs_models_tilted_hint"),
                          .anchorId = "map_layers.overlays.models"},
                         {.title = viviz(parent, "hmprefs_model_shadows"),
                          .on = preferences.modelShadows.value(),
                          .onTap = [&preferences, shadows = preferences.modelShadows.value()] {
                            setMapPreference(preferences.modelShadows, !shadows);
                          },
                          .dimmed = !models,
                          .blocked = !models,
                          .anchorId = "map_layers.overlays.model_shadows"}});
}


// The Sun and Moon read their switch at the tap.
QWidget* skyBodyRows(QWidget* parent, QWidget* section, const Close&) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  const bool directions = skyBodyDirectionsShown();
  // A choice shown as a switch: on stands for textAndLines, and any other value shows as off. A
  // tap moves between textAndLines and linesOnly.
  const bool names = flags.riseSetIndicator.value() == HomeMapRiseSetIndicator::textAndLines;
  Row sun = flip(cards(parent, "body_sun"), flags.sun, "sun");
  // Reading the flag at the tap makes two quick taps cancel each other even when the row has not
  // been rebuilt in between; the captured value of the plain flip would set the same state twice.
  sun.onTap = [&flags] { setLayerFlag(flags.sun, !flags.sun.value()); };
  Row moon = flip(cards(parent, "body_moon"), flags.moon, "moon");
  moon.onTap = [&flags] { setLayerFlag(flags.moon, !flags.moon.value()); };
  Row elevation = flip(viviz(parent, "hmprefs_elevation_circles"), flags.elevationCircles, "elevation_circles");
  // The same condition dims the names row: both are marked as without effect while
  // skyBodyDirectionsShown is false, but their switches keep their values.
  elevation.dimmed = !directions;
  return strip(section, {sun, moon, flip(viviz(parent, "hmprefs_day_night"), flags.dayNight, "day_night"),
                         flip(viviz(parent, "hmprefs_sun_moon_paths"), flags.sunMoonPaths, "sun_moon_paths"),
                         {.title = viviz(parent, "hmprefs_rise_set_names"),
                          .on = names,
                          .onTap =
                              [names] {
                                setRiseSetIndicator(names ? HomeMapRiseSetIndicator::linesOnly
                                                          : HomeMapRiseSetIndicator::textAndLines);
                              },
                          .dimmed = !directions,
                          .anchorId = "map_layers.overlays.rise_set_names"},
                         elevation, flip(viviz(parent, "hmprefs_sun_sweep_overlay"), flags.sunSweep, "sun_sweep"),
                         flip(viviz(parent, "hmprefs_moon_sweep_overlay"), flags.moonSweep, "moon_sweep"),
                         flip(cards(parent, "text_milky_way"), flags.milkyWay, "milky_way"),
                         flip(cards(parent, "text_rainbow"), flags.rainbow, "rainbow", setRainbowOverlay),
                         flip(cards(parent, "text_moonbow"), flags.moonbow, "moonbow", setMoonbowOverlay)});
}


namespace {

// The aircraft corridors row, for staff only, and while the layer is on with
// a result its tune button, which closes the sheet and opens the corridor panel.
void appendAircraftCorridorRow(std::vector<QWidget*>& rows, QWidget* parent, QWidget* section,
                               const Close& closeSheet) {
  const MapLayerCorridorsPort& corridors = mapLayerCorridorsPort.get();
  // Functions of the port may be empty. Without the one that decides on visibility the row is left
  // out, just as when it answers false.
  if (!corridors.aircraftCorridorsRowShown || !corridors.aircraftCorridorsRowShown()) return;
  const bool on = corridors.aircraftCorridorsOn && corridors.aircraftCorridorsOn();
  rows.push_back(new LayerToggleRow(
      {.title = viviz(parent, "aircraft_corridors_title"),
       .on = on,
       .onTap = [parent, closeSheet, toggle = corridors.toggleAircraftCorridorsFromSheet] {
         if (toggle) toggle(parent, closeSheet);
       },
       .anchorId = std::string("map_layers.aerospace.aircraft_corridors")},
      section));
  // The settings button follows the row only while the layer is on; it appears or goes with the
  // next rebuild of the sheet.
  if (!on) return;
  QToolButton* tune = layerIconButton(section, "map_layers.aerospace.aircraft_corridors.settings", "tune",
                                      viviz(parent, "aircraft_corridors_settings"), Theme::of(parent).colors().text);
  // The sheet goes away: the panel opens over the application's root overlay.
  QObject::connect(tune, &QToolButton::clicked, tune,
                   [root = QPointer<QWidget>(platform::ui::OverlayHost::rootOf(parent)), closeSheet,
                    open = corridors.openAircraftCorridorPanel] {
                     if (closeSheet) closeSheet();
                     if (open && root) open(root);
                   });
  rows.push_back(tune);
}

}  // namespace

QWidget* liveAerospaceRows(QWidget* parent, QWidget* section, const Close& closeSheet) {
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  const MapLayerFeaturesPort& features = mapLayerFeaturesPort.get();
  Row airplanes = featureRow(parent, cards(parent, "text_airplanes"), flags.liveAirplanes, "airplanes",
                             static_cast<bool>(features.setLiveAircraftLayerEnabled), setLiveAircraftLayerEnabled,
                             "the live aircraft layer");
  // Only turning the layer on goes through the first-use prompt. While it is on, or when the
  // feature is absent, the row keeps the tap from featureRow, which turns it off or shows the
  // message.
  if (features.setLiveAircraftLayerEnabled && !flags.liveAirplanes.value()) {
    airplanes.onTap = [parent, closeSheet] { platform::runDetached(turnOnLiveAirplanes(parent, closeSheet)); };
  }
  std::vector<QWidget*> rows;
  // The list copies its rows, so the airplanes row must have its final tap action before this
  // point.
  for (const Row& content :
       {featureRow(parent, cards(parent, "text_satellites"), flags.liveSatellites, "satellites",
                   static_cast<bool>(features.configureLiveSatelliteLayer), setLiveSatelliteLayerEnabled,
                   "the live satellite layer"),
        featureRow(parent, cards(parent, "text_rockets"), flags.liveRockets, "rockets",
                   static_cast<bool>(features.setLiveRocketsEnabled), setRocketLayerEnabled, "the rocket layer"),
        airplanes}) {
    rows.push_back(new LayerToggleRow(content, section));
  }
  appendAircraftCorridorRow(rows, parent, section, closeSheet);
  return layerChipStrip(rows, section);
}

namespace {

void addRegisteredRows(QWidget* parent, QWidget* section, Section which, const Close& closeSheet) {
  for (const MapLayerRegistration* registration : MapLayerRegistry::instance().rowsOf(which)) {
    // Relies on rowsOf returning only registrations that have a sheetRow, which is used here
    // without a test. Texts are looked up through the parent, while the rows become children of
    // the section.
    if (QWidget* rows = registration->sheetRow->build(parent, section, closeSheet)) addToColumn(section, rows);
  }
}

}  // namespace

// The column is filled from top to bottom, so the order of the calls is the order on screen. Both
// headers are added even if no registered layer supplies rows beneath them.
QWidget* buildOverlaySections(QWidget* parent, const std::function<void()>& closeSheet) {
  QWidget* section = sectionColumn(parent);
  section->setObjectName("map_layers.overlays");

  QWidget* header = layerSectionHeader(viviz(parent, "hmprefs_overlays"), nullptr, section);
  anchorFeature(header, "map_layers.overlays");
  addToColumn(section, header);
  addRegisteredRows(parent, section, Section::overlays, closeSheet);

  QWidget* aerospace = layerSectionHeader(viviz(parent, "hmprefs_live_aerospace"), nullptr, section);
  aerospace->setObjectName("map_layers.aerospace");
  anchorFeature(aerospace, "map_layers.aerospace");
  addToColumn(section, aerospace);
  addRegisteredRows(parent, section, Section::aerospace, closeSheet);
  return section;
}

std::vector<platform::Listenable*> layersSheetSources() {
  // Every value that a builder reads belongs in this list. One that is left out still shows
  // correctly when the sheet opens, but its row stays stale after a change until something else
  // causes a rebuild.
  std::vector<platform::Listenable*> sources{&homeMapProviderChoice(),   &rasterStyleChoice(),
                                             &googleEngineTileSource(),  &homeMapTypeChoice(),
                                             &activeMapSurfaceCapabilities(), &common::localMarkersVisible(),
                                             &mapStandardAppearance(),  &windyOverlayChoice(),
                                             &windyModelChoice(),       &windyLevelChoice(),
                                             &googleSatelliteGcj(),     &tileSourceHostHealth()};
  HomeMapLayerFlags& flags = homeMapLayerFlags();
  for (MapPreference* flag : flags.all()) sources.push_back(flag);
  sources.push_back(&flags.riseSetIndicator);
  sources.push_back(&flags.plansScope);
  sources.push_back(&flags.plansRange);
  sources.push_back(&flags.homeSkyOverlaysSwitch);
  for (MapPreference* preference : mapPreferences().all()) sources.push_back(preference);
  // Registrations may name a flag that the loops above have already added. Skipping known pointers
  // keeps the sheet from listening twice to one source; the search is linear.
  const auto add = [&sources](platform::Listenable* source) {
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
  };
  // The port may have no corridor source, in which case nothing is added for it.
  if (const auto& corridors = mapLayerCorridorsPort.get().aircraftCorridorsSource) add(corridors());
  for (const MapLayerRegistration& registration : MapLayerRegistry::instance().all()) {
    // The toggle is optional, while flags and sheetSources may simply be empty. This is how a
    // registered layer gets its rows refreshed without being named here.
    if (registration.toggle) add(registration.toggle);
    for (MapPreference* flag : registration.flags) add(flag);
    for (platform::Listenable* source : registration.sheetSources) add(source);
  }
  return sources;
}

}  // namespace orvane::map
