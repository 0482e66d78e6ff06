#pragma once

#include <QScrollArea>
#include <vector>

#include "map/painters/core/sounding_chart_geometry.h"
#include "weather/forecast/core/sounding_parcel_analysis.h"
#include "weather/forecast/ui/sounding_controls.h"

namespace orvane::weather {

// The one-line readout under the sounding chart ("sounding-readout"): the
// picked level's height and pressure, CAPE and CIN (with "*" and a tooltip
// when the analysis is partial), "Interpolated" for a level between model
// levels, its temperature, dew point, humidity, wind, direction and cloud
// cover in the user's units, the note when CAPE or CIN is unavailable, and
// the extra item when given.
class SoundingParcelPanel : public SoundingLineRow {
 public:
  SoundingParcelPanel(const map::SoundingLevel& level, const ParcelAnalysis& analysis, QWidget* extra = nullptr,
                      QWidget* parent = nullptr);
};

// The table of every supplied level, highest first, in the user's units:
// pressure, altitude, temperature, dew point, humidity, cloud cover, wind
// and direction ("sounding-level-table").
class SoundingLevelDetails : public QScrollArea {
 public:
  explicit SoundingLevelDetails(const std::vector<map::SoundingLevel>& levels, QWidget* parent = nullptr);
};

// The cells of one table row, as the table writes them.
std::vector<std::string> soundingLevelCells(const map::SoundingLevel& level);

}  // namespace orvane::weather
