#pragma once

#include <QSizeF>
#include <QWidget>
#include <functional>

class QPainter;

namespace orvane::planning {

// A picture of the calculator pages on its card: the full available width
// and a fixed height, surfaceAlt fill with a 1 px border outline of corner
// radius 14; the painter fills the card, clipped (anti-aliased) to its shape.
class ChartCard : public QWidget {
 public:
  using Painter = std::function<void(QPainter&, QSizeF)>;
  static constexpr int kDefaultHeight = 104;
  static constexpr double kRadius = 14.0;

  explicit ChartCard(Painter painter, int height = kDefaultHeight, QWidget* parent = nullptr);
  // Replaces the picture; repaints only when `repaint` says it changed.
  void setPainter(Painter painter, bool repaint = true);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Painter painter_;
};

// The card of a painter `height` px high.
ChartCard* chartCard(ChartCard::Painter painter, int height = ChartCard::kDefaultHeight, QWidget* parent = nullptr);

}  // namespace orvane::planning
