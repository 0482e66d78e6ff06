#pragma once

#include <QColor>
#include <QWidget>

#include "platform/ui/theme.h"
#include "weather/forecast/core/forecast_model_summary.h"

namespace orvane::weather {

// The theme's colour of a verdict: good, caution and bad status colours, the
// dim text colour without a verdict.
QColor verdictColor(const platform::ui::ThemeColors& colors, ForecastVerdict verdict);

// A round dot of `size` pixels in the verdict's colour.
class VerdictDot : public QWidget {
 public:
  explicit VerdictDot(ForecastVerdict verdict, int size = 8, QWidget* parent = nullptr);
  ForecastVerdict verdict() const { return verdict_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ForecastVerdict verdict_;
};

}  // namespace orvane::weather
