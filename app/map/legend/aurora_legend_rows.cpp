/*
 * Builds the legend rows that explain the aurora overlay. auroraLegendRows adds nothing while the
 * overlay is off; otherwise it adds a row whose text auroraAltitudeLabel works out from the place
 * and the port's grid, then a colour key from auroraProbabilityColour. The port's functions may be
 * unset, so they are tested before they are called.
 */
#include "map/legend/aurora_legend_rows.h"

#include "common/format/ephemeris_formats.h"
#include "common/format/view_format_context.h"
#include "map/legend/core/aurora_elevation.h"
#include "map/legend/legend_row_view.h"
#include "map/legend/legend_rows.h"
#include "map/legend/legend_samples.h"
#include "map/legend/legend_texts.h"
#include "map/legend/ports.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/overlay_switch_actions.h"

namespace orvane::map {

QString auroraAltitudeLabel(const QWidget* context) {
  const QString title = legendText(context, "hmleg_aurora_altitude");
  const std::optional<common::GeoPoint> place = legendPlace();
  if (!place) return title;
  const MapLegendAuroraPort& port = mapLegendAuroraPort.get();
  // Without an aurora loader there is nothing to wait for.
  if (!port.auroraGrid) return title;
  // The request is made on each call, before the read, and the label then uses whatever grid the
  // port has at this moment.
  if (port.loadAuroraData) port.loadAuroraData();
  const std::optional<std::vector<common::AuroraGridPoint>> grid = port.auroraGrid();
  // A missing grid is not the same as an empty one: an empty grid goes on to the search and ends
  // in the "none" text.
  if (!grid) return title + QStringLiteral(" …");
  const std::optional<double> elevation = auroraElevationAt(*grid, place->latitude, place->longitude);
  if (!elevation) return legendText(context, "hmleg_aurora_none");
  // The comparison is strict, so exactly 80 degrees still prints the angle.
  if (*elevation > kAuroraOverheadDegrees) return title + QStringLiteral(" ") + legendText(context, "hmleg_aurora_overhead");
  return title + QStringLiteral(" ") +
         QString::fromStdString(common::formatAltitudeAngle(common::formatContextOf(context), *elevation));
}

void auroraLegendRows(std::vector<LegendRow>& rows, const QWidget* context) {
  if (!homeMapLayerFlags().aurora.value()) return;
  rows.push_back({.sample = legendIconSample("north_rounded", 14, QColor(0x00, 0xFF, 0x7F)),
                  .label = auroraAltitudeLabel(context),
                  .id = "aurora-altitude",
                  .trailing = legendCloseButton("legend-aurora-close", [] { setAuroraOverlay(false); })});
  // These values fall on colour stops, so nothing is blended: 70 gives stop 7 as it is.
  for (int p : {90, 70, 50, 30, 10}) {
    QColor colour = QColor::fromRgba(auroraProbabilityColour(p));
    colour.setAlpha(255);
    QString label = QString::number(p) + QStringLiteral("%");
    if (p == 90) label = legendText(context, "hmleg_aurora_probability") + QStringLiteral(" · ") + label;
    rows.push_back({.sample = legendBoxSample(colour), .label = label, .id = "aurora-prob-" + std::to_string(p)});
  }
}

}  // namespace orvane::map
