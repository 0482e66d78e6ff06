#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "map/legend/legend_row.h"


namespace orvane::map {

// While the aurora overlay is on: "aurora-altitude" (how high the nearest
// likely aurora stands, with the close button) and the key of the
// probabilities 90, 70, 50, 30 and 10 %.
void auroraLegendRows(std::vector<LegendRow>& rows, const QWidget* context);

// "Aurora altitude" alone without a place; with " …" while the grid loads;
// "No aurora in range", "Aurora altitude Overhead" above 80 degrees, else
// the elevation as an altitude angle. Asks for the grid without waiting.
QString auroraAltitudeLabel(const QWidget* context);

}  // namespace orvane::map
