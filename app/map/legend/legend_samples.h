#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "map/legend/legend_row.h"


namespace orvane::map {

// The samples drawn at the start of legend rows. Each builder makes a small
// fixed-size view; colours given here are drawn as given, the border colour
// is the theme's at paint time.

// A 16 px wide bar `thickness` high with fully rounded ends.
LegendViewBuilder legendLineSample(QColor colour, double thickness);
// A 12 px round dot with a 1 px border.
LegendViewBuilder legendBoxSample(QColor colour);
// A 12 x 12 box, corner radius 3, in the colour at 55 % opacity.
LegendViewBuilder legendHaloSample(QColor colour);
// A 14 x 12 box, corner radius 3, filled and outlined at the given opacities.
LegendViewBuilder legendAreaSample(QColor colour, double fillOpacity, double borderOpacity);
// A 16 px wide horizontal gradient bar `height` high, corner radius 1.5.
LegendViewBuilder legendGradientSample(std::vector<QColor> colours, double height = 3);
// The icon "flight_rounded" at 15 px filled with a vertical gradient of the
// colours, the first at the bottom.
LegendViewBuilder legendGradientIcon(std::vector<QColor> colours);
// Three 4 x 1.5 px dashes 2 px apart.
LegendViewBuilder legendDashSample(QColor colour);
// 8 px bold text on a light box, under `viewId`.
LegendViewBuilder legendTextSample(QString text, std::string viewId);
// A 16 px bar of equal cells (name, colour), each under the view id
// "legend-rocket-" + name + "-segment"; the bar under `viewId`.
LegendViewBuilder rocketSegmentLegendRow(std::vector<std::pair<std::string, QColor>> segments, double height,
                                         std::string viewId);
// A named icon at `size` px in the colour (the text colour when invalid).
LegendViewBuilder legendIconSample(std::string icon, double size, QColor colour = {});
// Nothing drawn, only the space.
LegendViewBuilder legendEmptySample();

// The bar of a gradient label: at least 36 px wide, 6 px high.
class LegendGradientBar : public QWidget {
 public:
  explicit LegendGradientBar(std::vector<QColor> colours, QWidget* parent = nullptr);
  const std::vector<QColor>& colours() const { return colours_; }
  QSize sizeHint() const override { return {36, 6}; }
  QSize minimumSizeHint() const override { return {36, 6}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QColor> colours_;
};

}  // namespace orvane::map
