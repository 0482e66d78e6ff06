#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <string>

#include "base/date_time.h"
#include "weather/forecast/core/clear_sky_window.h"

namespace orvane::weather {

// A legend entry: a 9 × 9 square with 2 px corners in the colour, 4 px, the
// label in dimText at 0.72 × the base size.
QWidget* legendEntry(QWidget* parent, const QColor& color, const QString& label);
// A time of day as the Shoot Tonight content labels it: the app's clock format.
std::string clockLabel(const QWidget* context, const base::DateTime& time);

// The night's cloud chart: for each hour of the window's range its low,
// middle and high cloud in three lanes (the cloudier, the stronger the
// layer's colour), the dark run shaded, the best window marked in statusGood,
// the reference time as an accent line and the hours labelled below.
class NightCloudChart : public QWidget {
 public:
  static constexpr int kHeight = 132;
  NightCloudChart(WeatherWindow window, base::DateTime referenceTime, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(320, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WeatherWindow window_;
  base::DateTime referenceTime_;
};

// Whether the per-model rows stand in for the night chart: with the
// automatic model, models to compare, and every one of them within five
// points of the best match.
bool modelsStandInForChart(const WeatherWindow& window, bool automaticModel);

// The Shoot Tonight content for a window: the verdict pill beside the best
// clear and dark window and the Moon note (with the cloud models' agreement
// under the automatic model); the per-model rows under the automatic model;
// the night chart unless the models stand in for it; the legend.
QWidget* buildShootTonightContent(QWidget* parent, const WeatherWindow& window, const base::DateTime& referenceTime);

}  // namespace orvane::weather
