#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "base/date_time.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/visibility_windows.h"

namespace orvane::weather {

// The bar of one sample in a strip `width` wide from `start` to `end`:
// across its hour, 2 narrower (at least 3), 7 (overcast line of sight) to 22
// (clear) high on one base line; none when its hour lies outside the strip.
std::optional<QRectF> hourStripBar(const VisibilitySample& sample, const base::DateTime& start,
                                   const base::DateTime& end, double width);

// The drawing of the Sun & Moon visibility card's 62-px chart: a
// background of hour marks with clock-time labels and one bar per sample in
// its verdict's colour.
class SunMoonVisibilityChartPainter {
 public:
  double baseFontSize = platform::ui::Theme::kDefaultBaseFontSize;
  std::shared_ptr<const std::vector<VisibilitySample>> hours = std::make_shared<std::vector<VisibilitySample>>();
  base::DateTime start{};
  base::DateTime end{};
  double latitude = 0;  // degrees: the place the hours are for
  double longitude = 0;
  std::function<QString(const base::DateTime&)> timeFormatter;

  // Paints a strip of `size` in the theme's colours and font family.
  void paint(QPainter& painter, QSizeF size, const platform::ui::Theme& theme) const;
  // The bars at `width`, with the index of their sample.
  std::vector<std::pair<QRectF, std::size_t>> bars(double width) const;

  // A repaint is needed when the base font size, start, end, latitude or
  // longitude differ or the hour list is another object; the time formatter
  // is not compared.
  bool shouldRepaint(const SunMoonVisibilityChartPainter& previous) const;
};

// The hour strip of a body's visibility, 62 high, drawn by its painter. A
// bar whose sample has a cross-section opens it when tapped.
class VisibilityHourStrip : public QWidget {
 public:
  explicit VisibilityHourStrip(SunMoonVisibilityChartPainter painter, QWidget* parent = nullptr);

  const std::vector<VisibilitySample>& samples() const { return *painter_.hours; }
  const SunMoonVisibilityChartPainter& painter() const { return painter_; }
  // Takes the painter of a rebuild; repaints only when its rule asks for it.
  void setPainter(SunMoonVisibilityChartPainter painter);
  // The bars as drawn at the current width, with the index of their sample.
  std::vector<std::pair<QRectF, std::size_t>> bars() const;
  // Called with the sample of a tapped bar that has a cross-section.
  std::function<void(const VisibilitySample&)> onSectionTapped;

  QSize sizeHint() const override { return {320, kHeight}; }

  static constexpr int kHeight = 62;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  SunMoonVisibilityChartPainter painter_;
};

}  // namespace orvane::weather
