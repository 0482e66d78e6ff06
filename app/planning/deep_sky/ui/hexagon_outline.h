#pragma once

#include <QWidget>

namespace orvane::planning {

// The constellations' mark: a hexagon outline in the accent colour, in a
// square of `size` units.
class HexagonOutline : public QWidget {
 public:
  explicit HexagonOutline(int size, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::planning
