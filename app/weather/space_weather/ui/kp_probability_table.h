#pragma once

#include <QWidget>

#include "weather/space_weather/core/geomagnetic_forecast.h"

class QGridLayout;

namespace orvane::weather {

// The storm probabilities of NOAA's 3-day geomagnetic forecast as a table:
// a header row of the three day dates ("—" for a day without a date), then
// the rows "≥ Kp4", "≥ Kp5 · G1", "≥ Kp6 · G2" and "≥ Kp7 · G3+" with each
// day's percentage coloured by probabilityColour. Columns 1.5 : 1 : 1 : 1,
// inner lines only.
class KpProbabilityTable : public QWidget {
 public:
  explicit KpProbabilityTable(const GeomagneticForecast& forecast, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildProbabilityRow(int row, const QString& label, const std::array<int, 3>& percentages);

  QGridLayout* grid_;
};

}  // namespace orvane::weather
