#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <string>

#include "base/date_time.h"
#include "weather/forecast/core/clear_sky_window.h"

namespace orvane::weather {

// The verdict word ("GO", "MAYBE", "SKIP") in the verdict's colour at 0.85 ×
// the base size, weight 800, on the colour at 16 % with a 1 px border at
// 50 %, corners 9, padding 10 × 5.
class VerdictPill : public QWidget {
 public:
  VerdictPill(Verdict verdict, QString text, QWidget* parent = nullptr);
  Verdict verdict() const { return verdict_; }
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Verdict verdict_;
  QString text_;
};

// A legend entry: a 9 × 9 square with 2 px corners in the colour, 4 px, the
// label in dimText at 0.72 × the base size.
QWidget* legendEntry(QWidget* parent, const QColor& color, const QString& label);

// A condition chip: a 12 px check in statusGood when met, else a minus in
// dimText, 3 px, the text in dimText at 0.72 × the base size, on surface
// with a 1 px border, corners 7, padding 7 × 3.
QWidget* buildConditionChip(QWidget* parent, bool met, const QString& text);

// Whether the per-model rows stand in for the night charts: with the
// automatic model, models to compare, and every one of them within five
// points of the best match.
bool modelsStandInForChart(const WeatherWindow& window, bool automaticModel);

// The low, mid and high cloud and "Best window" swatches, wrapped with 12 px
// between entries and 4 px between lines.
QWidget* buildClearWindowLegend(QWidget* parent);

// The clear-window panel of a night: the verdict pill beside the best clear
// and dark window and the Moon note (with the cloud models' agreement under
// the automatic model); the model comparison under the automatic model; the
// night timeline, Sun strip and time axis unless the models stand in for
// them; the legend. `planningTime` is the app's planning time, or now.
QWidget* buildClearWindowPanel(QWidget* parent, const WeatherWindow& window, const base::DateTime& planningTime);

// The bars of the representative dark hour: low, mid and high cloud, the
// transparency when the hour has an aerosol optical depth, and the Moon.
QWidget* buildDarkHourConditions(QWidget* parent, const WeatherWindow& window);

}  // namespace orvane::weather
