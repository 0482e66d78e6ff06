#pragma once

#include <QWidget>

#include "base/date_time.h"

namespace orvane::weather {

// The page header's position-angle chip: an upward arrow turned by the solar
// disc's position angle P at the moment (counter-clockwise for a positive P)
// and the text "Solar N  P +12.3°".
class SolarNorthChip : public QWidget {
 public:
  explicit SolarNorthChip(const base::DateTime& moment, QWidget* parent = nullptr);

  double positionAngle() const { return positionAngle_; }
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont textFont() const;

  double positionAngle_;
  QString text_;
};

SolarNorthChip* buildSolarNorthChip(const base::DateTime& moment, QWidget* parent = nullptr);

}  // namespace orvane::weather
