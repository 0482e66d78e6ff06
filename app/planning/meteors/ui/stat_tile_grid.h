#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace orvane::common::inline widgets {
class StatTile;
}  // namespace orvane::common::widgets

namespace orvane::planning {

// One label-value tile of a stat grid; a tile with an action is tappable.
struct StatTileEntry {
  QString label;
  QString value;
  QColor valueColor{};  // invalid: the theme's text colour
  std::function<void()> onTap{};
};

// Label-value tiles (common StatTile) in equal columns, 8 apart: three
// columns from 330 px of width when every tile's text fits them, else two;
// rows as high as their tiles. No tiles: an empty box.
class StatTileGrid : public QWidget {
 public:
  explicit StatTileGrid(std::vector<StatTileEntry> tiles, QWidget* parent = nullptr);

  const std::vector<common::StatTile*>& tiles() const { return tiles_; }
  const std::vector<StatTileEntry>& entries() const { return entries_; }
  // The columns a width allows before the tiles' texts are considered.
  static int columnsForWidth(int width);
  // The columns used at a width.
  int columnsFor(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, heightForWidth(220)}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int arrange(int width, bool apply) const;
  // The tile with an action under `at` (grid coordinates), if any.
  const StatTileEntry* tappableAt(QPoint at) const;

  std::vector<StatTileEntry> entries_;
  std::vector<common::StatTile*> tiles_;
};

}  // namespace orvane::planning
