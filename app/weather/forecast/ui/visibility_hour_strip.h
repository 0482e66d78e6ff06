#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/visibility_windows.h"

namespace orvane::weather {

// The bar of one sample in a strip `width` wide from `start` to `end`:
// across its hour, 2 narrower (at least 3), 7 (overcast line of sight) to 22
// (clear) high on one base line; none when its hour lies outside the strip.
std::optional<QRectF> hourStripBar(const VisibilitySample& sample, const base::DateTime& start,
                                   const base::DateTime& end, double width);

// The hour strip of a body's visibility, 62 high: a background of hour
// marks with clock-time labels and one bar per sample in its verdict's
// colour. A bar whose sample has a cross-section opens it when tapped.
class VisibilityHourStrip : public QWidget {
 public:
  VisibilityHourStrip(std::vector<VisibilitySample> samples, base::DateTime start, base::DateTime end,
                      std::function<QString(const base::DateTime&)> clockText, QWidget* parent = nullptr);

  const std::vector<VisibilitySample>& samples() const { return samples_; }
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
  std::vector<VisibilitySample> samples_;
  base::DateTime start_;
  base::DateTime end_;
  std::function<QString(const base::DateTime&)> clockText_;
};

}  // namespace orvane::weather
