/*
 * Builds the legend rows for satellites, flight corridors, aircraft, station transits and rockets
 * from one snapshot of the map's state. Each group has its own function, which appends to the
 * shared list and adds nothing when its layer or data is absent. The groups are not fully
 * independent: the aircraft rows leave out their altitude ramp while the corridor rows already
 * show it, and the station rows depend on whether the satellite layer is active. Taps and buttons
 * act through functions copied from the legend ports, and those called here are tested first, so
 * an unset one does nothing.
 */
#include "map/legend/aerospace_legend_rows.h"

#include <QHBoxLayout>

#include "common/format/core/color_ramps.h"
#include "map/legend/legend_row_view.h"
#include "map/legend/legend_samples.h"
#include "map/legend/legend_texts.h"
#include "map/surface/overlay_switch_actions.h"
#include "common/settings/theme_state.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// Reads the value as 0xAARRGGBB. QColor's constructor from a plain number would ignore the alpha
// byte.
QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }
QColor altitudeColour(double feet) { return argb(common::pickAltitudeColor(feet)); }

std::vector<QColor> altitudeRamp() {
  std::vector<QColor> colours;
  for (std::uint32_t colour : common::altitudeLegendColors()) colours.push_back(argb(colour));
  return colours;
}

// Averages each channel with 255 and keeps the alpha: a red of 100 becomes (100 + 255) / 2 = 177.
QColor halfwayToWhite(const QColor& c) {
  return QColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2, c.alpha());
}

// These names go into row ids and stand in as labels when the port offers none, so renaming one
// changes the id of its row.
const char* bandName(CorridorBand band) {
  switch (band) {
    case CorridorBand::any: return "any";
    case CorridorBand::nearGround: return "nearGround";
    case CorridorBand::lowerAirspace: return "lowerAirspace";
    case CorridorBand::upperAirspace: return "upperAirspace";
    case CorridorBand::cruise: return "cruise";
  }
  return "any";
}

// Used by both the satellite and the aircraft rows, so a change of label, colour or id here shows
// in both groups.
LegendRow zoneRow(QWidget* context, bool sun) {
  const auto& palette = common::currentPalette();
  const QColor colour = argb(sun ? palette.sun.value : palette.moon.value);
  return {.sample = legendAreaSample(colour, 0.14, 0.45),
          .label = legendText(context, sun ? "sat_legend_sun_corridor" : "sat_legend_moon_corridor"),
          .id = sun ? "sun-transit-zone" : "moon-transit-zone"};
}

// The layer flag alone decides: when it is set, all four rows appear, the sun and moon corridors
// included, and the close button sits on the first.
void satelliteRows(std::vector<LegendRow>& rows, QWidget* context, const LegendAerospaceState& state) {
  if (!state.satelliteLayerActive) return;
  rows.push_back({.sample = legendLineSample(argb(0xFFEF9A9A), 3),
                  .label = legendText(context, "sat_legend_ground_track"),
                  .id = "satellite-ground-track",
                  .trailing = legendCloseButton("legend-satellite-close", closeSatelliteRows)});
  rows.push_back({.sample = legendLineSample(argb(0xFFD50000), 7),
                  .label = legendText(context, "sat_legend_bright_pass"),
                  .id = "satellite-bright-pass"});
  rows.push_back(zoneRow(context, true));
  rows.push_back(zoneRow(context, false));
}

// The corridors must be enabled, analysed and present in at least one case. aircraftRows() asks
// the same question to avoid a second altitude ramp, so both have to keep using this one test.
bool corridorRowsShown(const LegendAerospaceState& state) {
  return state.corridorsEnabled && state.corridorAnalysis && state.corridorCount > 0;
}

void corridorRows(std::vector<LegendRow>& rows, QWidget* context, const LegendAerospaceState& state) {
  if (!corridorRowsShown(state)) return;
  const MapLegendAerospacePort& port = mapLegendAerospacePort.get();
  // Makes the tap handler for a band: the outer call fixes the band, the inner function runs on
  // the tap. The port's function is copied into it, so the handler does not refer to this
  // function's locals after it returns.
  const auto toggle = [toggle = port.toggleCorridorBand](CorridorBand band) {
    return [toggle, band] {
      if (toggle) toggle(band);
    };
  };
  const auto label = [&](CorridorBand band) {
    return port.corridorBandLabel ? port.corridorBandLabel(context, band) : QString::fromLatin1(bandName(band));
  };
  constexpr CorridorBand kBands[] = {CorridorBand::nearGround, CorridorBand::lowerAirspace, CorridorBand::upperAirspace,
                                     CorridorBand::cruise};
  // The "any" row is checked only while all four bands are visible; with three of them it is
  // unchecked. The `any` value itself is not looked up in visibleBands.
  bool all = true;
  for (CorridorBand band : kBands) all = all && state.visibleBands.contains(band);
  rows.push_back({.sample = legendGradientIcon(altitudeRamp()),
                  .label = label(CorridorBand::any),
                  .id = "corridor-all",
                  .onTap = toggle(CorridorBand::any),
                  .checked = all,
                  .checkColor = Theme::of(context).colors().accent,
                  .trailing = legendCloseButton("legend-corridors-close", [disable = port.disableCorridors] {
                    if (disable) disable();
                  })});
  // One altitude for each entry of kBands, in the same order, used to pick the band's colour:
  // nearGround takes the colour at 5000 feet, cruise the one at 35000. A new band needs an entry
  // in both arrays and a higher loop bound.
  constexpr double kFeet[] = {5000, 17000, 27000, 35000};
  for (std::size_t i = 0; i < 4; ++i) {
    const QColor colour = altitudeColour(kFeet[i]);
    rows.push_back({.sample = legendLineSample(colour, 3),
                    .label = label(kBands[i]),
                    .id = std::string("corridor-height-") + bandName(kBands[i]),
                    .onTap = toggle(kBands[i]),
                    .checked = state.visibleBands.contains(kBands[i]),
                    .checkColor = colour});
  }
}

// Has three parts with their own conditions: the title needs the layer, the source status needs
// live data or a running poller, and the rest needs the layer again. With the layer hidden and the
// poller running, the status row therefore stands alone.
void aircraftRows(std::vector<LegendRow>& rows, QWidget* context, const LegendAerospaceState& state) {
  const auto& colors = Theme::of(context).colors();
  if (state.aircraftLayerShown) {
    rows.push_back({.sample = legendIconSample("flight_rounded", 15),
                    .label = legendText(context, "text_airplanes"),
                    .id = "aircraft-title",
                    .trailing = legendCloseButton("legend-aircraft-close", closeAircraftRows)});
  }
  if (state.liveAircraftData || state.feedPollerRunning) {
    const FeedStatus status = aircraftFeedStatus(state.feedLog, state.feedSnapshotLoading);
    QString text;
    QColor colour;
    // Each case sets both the text and the colour. A new kind has to do so too, or its row would
    // show a bare count with an invalid colour.
    switch (status.kind) {
      case FeedStatusKind::loading:
        text = legendText(context, "text_loading");
        colour = colors.statusCaution;
        break;
      case FeedStatusKind::ok:
        text = legendText(context, "text_status_ok");
        // The latency is added only to a good status and only when known, for instance " 120 ms"
        // after the status text.
        if (status.latencyMs) text += QStringLiteral(" %1 ms").arg(*status.latencyMs);
        colour = colors.statusGood;
        break;
      case FeedStatusKind::blocked:
        text = legendText(context, "text_blocked");
        colour = colors.statusBad;
        break;
      case FeedStatusKind::error:
        text = legendText(context, "hmleg_aircraft_source_error");
        colour = colors.statusBad;
        break;
    }
    const MapLegendAerospacePort& port = mapLegendAerospacePort.get();
    // Both tooltips are looked up now and copied into the builder below, which then needs no
    // `context` when it runs; it takes its colours from the parent it is given.
    const QString settings = legendText(context, "airplane_source_settings_title");
    const QString stop = legendText(context, "airplane_source_stop_live_data");
    rows.push_back(
        {.sample = legendIconSample("flight_rounded", 15, colour),
         .label = QString::number(state.aircraftCount) + QStringLiteral(" · ") + text,
         .id = "aircraft-source-status",
         .trailing = [settings, stop, open = port.openAircraftSourcesPage,
                      halt = port.stopLiveAircraftData](QWidget* parent) -> QWidget* {
           const auto& palette = Theme::of(parent).colors();
           auto* group = new QWidget(parent);
           auto* layout = new QHBoxLayout(group);
           layout->setContentsMargins(0, 0, 0, 0);
           layout->setSpacing(2);
           // The button is a child of `group`, so the pointer its action captures is valid for as
           // long as the button can be clicked.
           layout->addWidget(new LegendIconButtonView({.icon = "settings_rounded",
                                                       .colour = palette.accent,
                                                       .tooltip = settings,
                                                       .action = [open, group] {
                                                         if (open) open(group);
                                                       },
                                                       .id = "legend-aircraft-source-settings"},
                                                      group));
           layout->addWidget(new LegendIconButtonView({.icon = "power_settings_new_rounded",
                                                       .colour = palette.statusBad,
                                                       .tooltip = stop,
                                                       .action = [halt] {
                                                         if (halt) halt();
                                                       },
                                                       .id = "legend-aircraft-stop-live-data"},
                                                      group));
           return group;
         }});
  }
  // The status row above may appear without the layer; the rows from here on describe what the
  // layer draws.
  if (!state.aircraftLayerShown) return;
  // The corridor group's first row already carries the same altitude ramp, so it is not repeated
  // here.
  if (!corridorRowsShown(state)) {
    rows.push_back({.sample = legendGradientIcon(altitudeRamp()),
                    .label = legendText(context, "hmleg_aircraft_altitude_low"),
                    .gradientLabel = LegendGradientLabel{altitudeRamp(), legendText(context, "hmleg_aircraft_altitude_high")},
                    .id = "aircraft-altitude"});
  }
  rows.push_back({.sample = legendLineSample(argb(0xFF39B54A), 3),
                  .label = legendText(context, "hmleg_aircraft_path"),
                  .id = "aircraft-path"});
  if (state.aircraftSunZoneShown) rows.push_back(zoneRow(context, true));
  if (state.aircraftMoonZoneShown) rows.push_back(zoneRow(context, false));
}

void stationRows(std::vector<LegendRow>& rows, QWidget* context, const LegendAerospaceState& state) {
  if (!state.stationTransits || state.stationTransits->empty()) return;
  const std::vector<LegendStationTransit>& transits = *state.stationTransits;
  const auto& palette = common::currentPalette();
  // The first transit alone decides between the moon's and the sun's colour, also for the second
  // station's line, which gets the lighter shade `b` to tell the two apart.
  const QColor a = argb(transits.front().overMoon ? palette.moon.value : palette.sun.value);
  const QColor b = halfwayToWhite(a);
  // The close button has the same action as the one of the satellite group.
  rows.push_back({.sample = legendIconSample("satellite_alt_rounded", 15),
                  .label = legendText(context, "ephem_embed_station_transits"),
                  .id = "station-transit-title",
                  .trailing = legendCloseButton("legend-station-transit-close", closeSatelliteRows)});
  if (state.simultaneousRegion) {
    rows.push_back({.sample = legendAreaSample(Theme::of(context).colors().statusGood, 0.5, 1),
                    .label = legendText(context, "station_transits_simultaneous_region_label"),
                    .id = "station-simultaneous-region"});
  }
  const auto named = [&](const LegendStationTransit& transit, const QColor& colour) {
    return LegendRow{.sample = legendLineSample(colour, 4),
                     .label = QString::fromStdString(transit.stationName),
                     .id = "station-source-" + transit.stationName};
  };
  // Without the satellite layer the band is shown, followed by two named lines or, for a single
  // transit, one centre line. With the layer active only the two named lines remain, so a single
  // transit adds nothing here. Transits after the second get no row: of three, those at 0 and 1
  // are named.
  if (!state.satelliteLayerActive) {
    rows.push_back({.sample = legendAreaSample(a, 0.16, 0.55),
                    .label = legendText(context, "station_transit_legend_band"),
                    .id = "station-transit-band"});
    if (transits.size() >= 2) {
      rows.push_back(named(transits[0], a));
      rows.push_back(named(transits[1], b));
    } else {
      rows.push_back({.sample = legendLineSample(a, 4), .label = legendText(context, "station_map_tooltip_center_line")});
    }
  } else if (transits.size() >= 2) {
    rows.push_back(named(transits[0], a));
    rows.push_back(named(transits[1], b));
  }
}

void rocketRows(std::vector<LegendRow>& rows, QWidget* context, const LegendAerospaceState& state,
                bool rocketFifteenLine) {
  if (!state.rocketResult) return;
  const auto& palette = common::currentPalette();
  const auto& colors = Theme::of(context).colors();
  // One row explains the whole track: the three texts in the label stand in the same order as the
  // three colour segments of the swatch. The joined label is long, so it may take three lines.
  rows.push_back({.sample = rocketSegmentLegendRow({{"stage1", argb(0xFFFF453A)},
                                                    {"stage2-lit", argb(palette.rocketSunlit.value)},
                                                    {"stage2-dark", argb(0xFF8895A7)}},
                                                   3, "legend-rocket-track-swatch"),
                  .label = legendText(context, "rocket_stage1_label") + QStringLiteral(" · ") +
                           legendText(context, "hmleg_rocket_stage2_sunlit") + QStringLiteral(" · ") +
                           legendText(context, "hmleg_rocket_unlit"),
                  .id = "rocket-track",
                  .trailing = legendCloseButton("legend-rocket-close", closeRocketRows),
                  .maxLines = 3});
  if (rocketFifteenLine) {
    rows.push_back({.sample = legendLineSample(colors.statusGood, 2),
                    .label = legendText(context, "rocket_vis_legend_current_15"),
                    .id = "rocket-current-15"});
  }
  // The altitude row is nested on purpose of its condition: it needs some visibility cells as well
  // as at least 4 dense ones, so 4 dense cells with a visibilityCells of 0 add nothing.
  if (state.visibilityCells > 0) {
    rows.push_back({.sample = legendHaloSample(colors.statusGood),
                    .label = legendText(context, "rocket_vis_legend_likely"),
                    .id = "rocket-likely"});
    rows.push_back({.sample = legendHaloSample(argb(0xFFBF5AF2)),
                    .label = legendText(context, "rocket_vis_legend_marginal"),
                    .id = "rocket-marginal"});
    if (state.denseVisibilityCells >= 4) {
      rows.push_back({.sample = legendTextSample(QStringLiteral("5°"), "legend-rocket-altitude-swatch"),
                      .label = legendText(context, "rocket_vis_legend_track_altitude_estimate"),
                      .id = "rocket-max-altitude",
                      .maxLines = 3});
    }
  }
  // A body counts from two cells on. With 1 sun cell and 2 moon cells the row shows just the
  // moon's segment and the moon's text.
  const bool sun = state.sunTransitCells >= 2;
  const bool moon = state.moonTransitCells >= 2;
  if (sun || moon) {
    std::vector<std::pair<std::string, QColor>> segments;
    if (sun) segments.emplace_back("sun-transit", argb(palette.sun.value));
    if (moon) segments.emplace_back("moon-transit", argb(palette.moon.value));
    // The outer test guarantees at least one body, so the last choice means the sun alone.
    const char* key = sun && moon ? "rocket_vis_legend_transit_lines"
                      : moon      ? "rocket_vis_legend_moon_transit"
                                  : "rocket_vis_legend_sun_transit";
    rows.push_back({.sample = rocketSegmentLegendRow(std::move(segments), 3, "legend-rocket-transit-swatch"),
                    .label = legendText(context, key),
                    .id = "rocket-transit",
                    .maxLines = 3});
  }
  if (state.notamAreas) {
    // Tapping the row and pressing its zoom button share this handler. It holds a copy of the
    // port's function and does nothing when that is unset.
    const auto frame = [frame = mapLegendFeaturesPort.get().frameNotamAreas] {
      if (frame) frame();
    };
    const QString tooltip = legendText(context, "action_show_on_map");
    rows.push_back({.sample = legendAreaSample(argb(0xFFFF453A), 0.3, 0.9),
                    .label = legendText(context, "rocket_vis_legend_notam_zone"),
                    .id = "rocket-notam-zone",
                    .onTap = frame,
                    .trailing = [frame, tooltip](QWidget* parent) -> QWidget* {
                      return new LegendIconButtonView({.icon = "zoom_in_map_rounded",
                                                       .colour = Theme::of(parent).colors().text,
                                                       .tooltip = tooltip,
                                                       .action = frame,
                                                       .id = "legend-rocket-notam-zoom"},
                                                      parent);
                    }});
  }
}

}  // namespace

// The order of the calls is the order of the groups in the legend. Rows are appended, so what the
// caller already put in the list stays in front.
void aerospaceLegendRows(std::vector<LegendRow>& rows, QWidget* context, const LegendAerospaceState& aerospace,
                         bool rocketFifteenLine) {
  satelliteRows(rows, context, aerospace);
  corridorRows(rows, context, aerospace);
  aircraftRows(rows, context, aerospace);
  stationRows(rows, context, aerospace);
  rocketRows(rows, context, aerospace, rocketFifteenLine);
}

void aerospaceLegendRows(std::vector<LegendRow>& rows, QWidget* context, const MapLegendState& state) {
  // Without a reader for the aerospace state no rows are added.
  const auto& read = mapLegendAerospacePort.get().aerospace;
  if (!read) return;
  // The state is read once for all groups, so the corridor test gives the same answer in the
  // corridor and the aircraft rows. The fifteen-line flag comes from the map legend's own state
  // instead.
  aerospaceLegendRows(rows, context, read(), state.rocketFifteenLine);
}

}  // namespace orvane::map
