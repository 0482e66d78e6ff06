#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "planning/deep_sky/core/night_axis_layout.h"
#include "planning/deep_sky/core/year_visibility_cache.h"

namespace orvane::planning {

// "Hours a Night": the usable hours of every night of the year as areas (all
// usable time in the moonlit colour, moonless time over it in the usable
// colour), new-Moon dots, the month axis and the night markers. Compact (the
// card): no hour gutter, no labels, no picking; else pressing or dragging
// picks a night when a callback is set.
class HoursPerNightChart : public QWidget {
 public:
  HoursPerNightChart(bool compact, QWidget* parent = nullptr);

  void setVisibility(YearVisibilityPtr visibility);
  void setSelectedNight(std::optional<int> night);
  void setOnSelectNight(std::function<void(int)> onSelectNight) { onSelectNight_ = std::move(onSelectNight); }

  double plotHeight() const { return compact_ ? 34 : 64; }
  NightAxisLayout layout() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool compact_;
  YearVisibilityPtr visibility_;
  std::optional<int> selectedNight_;
  std::function<void(int)> onSelectNight_;
};

}  // namespace orvane::planning
