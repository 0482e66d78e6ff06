/*
 * Supplies the small widgets and the precipitation text that the calendar's days are built from.
 * The widgets take their values at construction and have no setters, so a changed day needs new
 * ones. The functions that return a QWidget create it under the given parent; with a null parent
 * the caller has to place or delete it. Painting is mostly handed to shared painters, and
 * iconOfCode serves both the reported icon name and the drawn icon, which keeps the two in step.
 */
#include "weather/cards/ui/calendar_day_views.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "common/sky/sky_symbols.h"
#include "common/widgets/cards/label_value_row.h"
#include "common/widgets/cards/sky_symbol_view.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/cards/ui/forecast_underline_painter.h"
#include "weather/cards/ui/kp_bar_chart_painter.h"

namespace orvane::weather {
namespace {

// The name points to a string literal, so iconName can hand the pointer out without anyone owning
// it.
struct CodeIcon {
  const char* name;
  QRgb colour;
};

// The WMO code groups (WMO 4677, as the forecast services use it).
CodeIcon iconOfCode(int code, bool day) {
  if (code == 0) return {day ? "wb_sunny" : "nights_stay", day ? 0xFFFFC93Cu : 0xFFE3E7F1u};
  // Here the day flag changes only the icon, not the colour; from code 3 on it has no effect.
  if (code == 1 || code == 2) return {day ? "filter_drama" : "nights_stay", 0xFFD5DBE6u};
  if (code == 3) return {"cloud", 0xFFAAB4C0u};
  if (code == 45 || code == 48) return {"blur_on", 0xFF9AA3B5u};
  if (code >= 51 && code <= 57) return {"grain", 0xFF7FB3E0u};
  if ((code >= 61 && code <= 67) || (code >= 80 && code <= 82)) return {"umbrella", 0xFF4F9DFFu};
  if ((code >= 71 && code <= 77) || code == 85 || code == 86) return {"ac_unit", 0xFFE0F2FFu};
  if (code >= 95 && code <= 99) return {"flash_on", 0xFFFFB300u};
  // Codes in the gaps between the groups, such as 10 or 90, and negative ones end here.
  return {"help_outline", 0xFF9098B5u};
}

class ForecastMark : public QWidget {
 public:
  ForecastMark(bool forecast, int width, QWidget* parent) : QWidget(parent), forecast_(forecast) {
    // The height is taken even when nothing is drawn, so observed and forecast days line up.
    setFixedSize(width, 4);
    // The rule's colour is read from the theme while painting, so a theme change needs a repaint.
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!forecast_) return;
    QPainter painter(this);
    // A strip 3 px high in the middle of the 4 px box.
    painter.translate(0, 0.5);
    ForecastUnderlinePainter{platform::ui::Theme::of(this).colors().dimText}.paint(painter, QSizeF(width(), 3));
  }

 private:
  bool forecast_;
};

}  // namespace

WeatherIconView::WeatherIconView(int weatherCode, double iconSize, bool day, QWidget* parent)
    : QWidget(parent), code_(weatherCode), iconSize_(iconSize), day_(day) {}

const char* WeatherIconView::iconName() const { return iconOfCode(code_, day_).name; }

QSize WeatherIconView::sizeHint() const {
  // Rounded up so that a fractional icon is not cut: 14.5 gives a side of 15.
  const int side = static_cast<int>(std::ceil(iconSize_));
  return {side, side};
}

void WeatherIconView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const CodeIcon icon = iconOfCode(code_, day_);
  platform::ui::paintMaterialIcon(painter, rect(), icon.name, QColor::fromRgba(icon.colour), iconSize_);
}

QWidget* forecastMark(bool forecast, int width, QWidget* parent) { return new ForecastMark(forecast, width, parent); }

KpBarChart::KpBarChart(std::vector<std::optional<double>> samples, bool forecast, QSize size, QWidget* parent)
    : QWidget(parent), samples_(std::move(samples)), forecast_(forecast), size_(size) {
  // With the size fixed, the size() used for painting is the one passed in.
  setFixedSize(size);
}

void KpBarChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  KpBarChartPainter{.values = samples_, .forecast = forecast_, .softForecast = true}.paint(painter, QSizeF(size()),
                                                                                           this);
}

QWidget* moonPhasePicture(const CalendarMoonPhase& phase, double size, QWidget* parent) {
  common::SkySymbol symbol;
  symbol.key = "moon";
  symbol.size = size;
  symbol.image = "images/moon_s.png";
  // The picture's rotation and the shadow below are both derived from the same two angles; change
  // them together or the shading no longer fits the turned image.
  symbol.rotation = common::moonImageRotation(phase.phaseAngle, phase.brightLimbAngle);
  common::MoonPhasePainting painting;
  painting.phaseAngle = phase.phaseAngle;
  painting.brightLimbAngle = phase.brightLimbAngle;
  // The alpha 0xCC is 204 of 255, so the dark side is 80 % covered and the picture still shows
  // faintly.
  painting.shadowColor = common::ArgbColor{0xCC111111};
  symbol.phase = painting;
  symbol.tappable = false;
  return new common::SkySymbolView(std::move(symbol), parent);
}

QWidget* dayDetailLine(const QString& label, const QString& value, QWidget* parent) {
  return common::buildLabelValueRow(label, value, QMargins(0, 4, 0, 4), 1.0, parent);
}

QWidget* dayDetailNoData(const QString& text, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(24, 24, 24, 24);
  // The colour is given as a function of the theme's colours instead of a fixed value. The layout
  // gives the text its parent, box, which then owns it.
  layout->addWidget(new common::ThemedText(
      text, {.color = [](const platform::ui::ThemeColors& colors) { return colors.dimText; },
             .alignment = Qt::AlignHCenter}));
  return box;
}

QString dayPrecipitationText(double millimetres, common::UnitSystem unitSystem) {
  const bool inches = unitSystem == common::UnitSystem::us;
  const double shown = inches ? millimetres / 25.4 : millimetres;
  // The decimals follow the converted amount before rounding: 2.54 mm becomes 0.10 in, 254 mm
  // becomes 10 in, and 9.96 mm is still below 10 and reads 10.0 mm.
  const int decimals = shown >= 10 ? 0 : (inches ? 2 : 1);
  return QString::fromStdString(base::fixedTextTiesAway(shown, decimals)) + (inches ? " in" : " mm");
}

}  // namespace orvane::weather
