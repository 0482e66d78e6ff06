#include "planning/meteors/ui/stat_tile_grid.h"

#include <QMouseEvent>
#include <algorithm>

#include "common/widgets/cards/card_elements.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kGap = 8;
constexpr int kThreeColumnWidth = 330;

}  // namespace

StatTileGrid::StatTileGrid(std::vector<StatTileEntry> tiles, QWidget* parent)
    : QWidget(parent), entries_(std::move(tiles)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  const QColor text = platform::ui::Theme::of(this).colors().text;
  for (const auto& entry : entries_) {
    auto* tile = new common::StatTile(entry.label, entry.value, entry.valueColor.isValid() ? entry.valueColor : text, this);
    // The tiles leave their clicks to the grid, which runs the tile's action.
    if (entry.onTap) tile->setCursor(Qt::PointingHandCursor);
    tiles_.push_back(tile);
  }
}

int StatTileGrid::columnsForWidth(int width) { return width >= kThreeColumnWidth ? 3 : 2; }

int StatTileGrid::columnsFor(int width) const {
  int columns = columnsForWidth(width);
  int widest = 0;
  for (const auto* tile : tiles_) widest = std::max(widest, tile->sizeHint().width());
  // Fewer, wider columns rather than cut values ("Moon washes it out").
  while (columns > 2 && (width - kGap * (columns - 1)) / columns < widest) --columns;
  return columns;
}

int StatTileGrid::arrange(int width, bool apply) const {
  if (tiles_.empty()) return 0;
  const int columns = columnsFor(width);
  const int tileWidth = std::max(1, (width - kGap * (columns - 1)) / columns);
  int y = 0;
  for (std::size_t start = 0; start < tiles_.size(); start += static_cast<std::size_t>(columns)) {
    const std::size_t end = std::min(tiles_.size(), start + static_cast<std::size_t>(columns));
    int rowHeight = 0;
    for (std::size_t i = start; i < end; ++i) rowHeight = std::max(rowHeight, tiles_[i]->sizeHint().height());
    for (std::size_t i = start; i < end && apply; ++i) {
      tiles_[i]->setGeometry(static_cast<int>(i - start) * (tileWidth + kGap), y, tileWidth, rowHeight);
    }
    y += rowHeight + kGap;
  }
  return y - kGap;
}

int StatTileGrid::heightForWidth(int width) const { return arrange(width, false); }

QSize StatTileGrid::sizeHint() const { return {kThreeColumnWidth, heightForWidth(kThreeColumnWidth)}; }

void StatTileGrid::resizeEvent(QResizeEvent*) { arrange(width(), true); }

const StatTileEntry* StatTileGrid::tappableAt(QPoint at) const {
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    if (tiles_[i]->geometry().contains(at) && entries_[i].onTap) return &entries_[i];
  }
  return nullptr;
}

void StatTileGrid::mousePressEvent(QMouseEvent* event) {
  // Taken, so that the release comes here too.
  if (event->button() == Qt::LeftButton && tappableAt(event->position().toPoint())) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void StatTileGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (const StatTileEntry* entry = tappableAt(event->position().toPoint())) {
      entry->onTap();
      return;
    }
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::planning
