#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "map/legend/legend_row.h"


namespace orvane::common::inline widgets {
class GlassChromePanel;
}

namespace orvane::map {

// The folded legend: a 40 x 40 glass button (surface colour, 1 px border,
// radius 10) with the icon "list_alt_outlined" and the tooltip "Show legend";
// a tap runs `action`.
class LegendCollapsedButton : public QWidget {
 public:
  static constexpr int kSize = 40;
  explicit LegendCollapsedButton(std::function<void()> action, QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> action_;
};

// The unfolded legend: the same glass with padding 10, 8, 10, 8 and the rows
// one under another, 4 px apart, each given the width maxWidth - 20 and held
// in a view named "legend-row-" + the row id. A tap that no row control
// takes runs `action`.
class LegendExpandedPanel : public QWidget {
 public:
  LegendExpandedPanel(const std::vector<LegendRow>& rows, double maxWidth, std::function<void()> action,
                      QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> action_;
};

// The glass panel of both (surface colour, border, radius 10), filling `host`.
common::GlassChromePanel* legendGlass(QWidget* host);

}  // namespace orvane::map
