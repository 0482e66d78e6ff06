/*
 * Draws single readouts as cells or tiles and rebuilds whole rows and grids of them from a
 * recording snapshot. showReadouts stores the snapshot and its time, then calls the virtual
 * rebuild, which drops the previous children, creates new ones for the current speed unit and
 * places them at once. The speed unit listener replays the stored pair, so a change of unit needs
 * no new snapshot. Cells and tiles keep the data they were built with; new values arrive by
 * replacing the widgets.
 */
#include "user_data/tracks/recording/ui/readout_views.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "user_data/tracks/recording/ui/recording_speed_unit.h"
#include "user_data/tracks/recording/ui/recording_style.h"

namespace orvane::user_data {
namespace {

using namespace recording_colors;

// Rounds up so that the integer boxes cut nothing off a line: a height of 26.2 gives 27.
int lineHeight(const QFont& font) { return static_cast<int>(std::ceil(QFontMetricsF(font).height())); }

}  // namespace

ReadoutCell::ReadoutCell(ReadoutCellData data, QWidget* parent) : QWidget(parent), data_(std::move(data)) {
  setObjectName(QStringLiteral("readout_cell"));
  if (data_.onTap) setCursor(Qt::PointingHandCursor);
}

QSize ReadoutCell::sizeHint() const {
  // One value line, 7 px and one label line, in the fonts paintEvent uses; a font or gap changed
  // in one place must change in the other.
  return {80, lineHeight(recordingFont(this, 23, 800)) + 7 + lineHeight(recordingFont(this, 11, 600))};
}

void ReadoutCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFont valueFont = recordingFont(this, 23, 800);
  const QFont labelFont = recordingFont(this, 11, 600);
  const int valueHeight = lineHeight(valueFont);
  const int labelHeight = lineHeight(labelFont);
  // Centres value and label as one block. With 60 px of height and lines of 28 and 14 the block
  // starts at 11 / 2 = 5; in 40 px the result would be negative, so it stays at 0 and the label
  // loses its lower part.
  const int top = std::max(0, (height() - valueHeight - 7 - labelHeight) / 2);
  painter.setFont(valueFont);
  painter.setPen(kNearWhite);
  painter.drawText(QRect(0, top, width(), valueHeight), Qt::AlignCenter,
                   elidedLines(data_.value, valueFont, width(), 2));
  painter.setFont(labelFont);
  painter.setPen(kGrey);
  painter.drawText(QRect(0, top + valueHeight + 7, width(), labelHeight * 2), Qt::AlignHCenter | Qt::AlignTop,
                   elidedLines(data_.label, labelFont, width(), 2));
}

void ReadoutCell::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the cell does nothing, so a press can be taken back by sliding off.
  if (data_.onTap && rect().contains(event->position().toPoint())) data_.onTap();
}

RecordingReadoutTile::RecordingReadoutTile(ReadoutTileData data, QWidget* parent) : QWidget(parent), data_(std::move(data)) {
  setObjectName(QStringLiteral("readout_tile"));
  if (data_.onTap) setCursor(Qt::PointingHandCursor);
}

void RecordingReadoutTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inwards, so the 1 px outline falls inside the widget and on whole pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, 15, 15);
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, kTile);
  fill.setColorAt(1, kInk);
  painter.fillPath(path, fill);
  if (pressed_) painter.fillPath(path, withOpacity(Qt::white, 0.06));
  painter.setPen(QPen(withOpacity(Qt::white, 0.08), 1));
  painter.drawPath(path);

  const double padding = 14;
  const QFont labelFont = recordingFont(this, 12, 600);
  const QFont valueFont = recordingFont(this, 22, 700);
  const int labelHeight = lineHeight(labelFont);
  const QColor symbolColor = data_.symbolColor.isValid() ? data_.symbolColor : kBlue;
  paintSymbol(painter, QRectF(padding, padding, 15, labelHeight), data_.symbol, 15, symbolColor);
  painter.setFont(labelFont);
  painter.setPen(kGreyBlue);
  const double labelLeft = padding + 15 + 7;
  // The label gets what the symbol and both paddings leave: in a tile 160 px wide it starts at 36
  // and has 110 px.
  painter.drawText(QRectF(labelLeft, padding, width() - labelLeft - padding, labelHeight * 2),
                   Qt::AlignLeft | Qt::AlignTop, elidedLines(data_.label, labelFont, width() - labelLeft - padding, 2));
  painter.setFont(valueFont);
  painter.setPen(kNearWhite);
  painter.drawText(QRectF(padding, padding + labelHeight + 13, width() - 2 * padding, lineHeight(valueFont) * 2),
                   Qt::AlignLeft | Qt::AlignTop, elidedLines(data_.value, valueFont, width() - 2 * padding, 2));
}

void RecordingReadoutTile::mousePressEvent(QMouseEvent*) {
  if (!data_.onTap) return;
  pressed_ = true;
  update();
}

void RecordingReadoutTile::mouseReleaseEvent(QMouseEvent* event) {
  if (!data_.onTap) return;
  // Cleared before the bounds check, so a release outside the tile also removes the highlight. The
  // action comes last because it may replace this tile.
  pressed_ = false;
  update();
  if (rect().contains(event->position().toPoint())) data_.onTap();
}

ReadoutTileGrid::ReadoutTileGrid(std::vector<ReadoutTileData> tiles, int rowHeight, QWidget* parent)
    : QWidget(parent), rowHeight_(rowHeight) {
  setObjectName(QStringLiteral("readout_tile_grid"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  for (ReadoutTileData& data : tiles) {
    tiles_.push_back(new RecordingReadoutTile(std::move(data), this));
    tiles_.back()->show();
  }
}

int ReadoutTileGrid::heightForWidth(int) const {
  // Rounds up for an odd tile: 5 tiles make 3 rows, and at a row height of 70 that is 3 * 70 + 2 *
  // 9 = 228. An empty grid is caught apart, as the gap term would make it -9.
  const int rows = static_cast<int>((tiles_.size() + 1) / 2);
  return rows == 0 ? 0 : rows * rowHeight_ + (rows - 1) * kGap;
}

QSize ReadoutTileGrid::sizeHint() const { return {320, heightForWidth(320)}; }

void ReadoutTileGrid::resizeEvent(QResizeEvent*) {
  // At a width of 320 the tiles are 155 px wide and start at 0 and 164; the odd pixel stays free
  // at the right. Index 3 lands in row 1, column 1.
  const int tileWidth = (width() - kGap) / 2;
  for (std::size_t index = 0; index < tiles_.size(); ++index) {
    const int row = static_cast<int>(index / 2);
    const int column = static_cast<int>(index % 2);
    tiles_[index]->setGeometry(column * (tileWidth + kGap), row * (rowHeight_ + kGap), tileWidth, rowHeight_);
  }
}

SpeedUnitReadouts::SpeedUnitReadouts(QWidget* parent) : QWidget(parent) {
  unitListener_ = recordingSpeedUnit().addListener([this] {
    // Until the first showReadouts there is nothing to draw again, and the pure virtual rebuild
    // must not run during construction.
    if (shown_) rebuild(shown_->first, shown_->second);
  });
}

void SpeedUnitReadouts::showReadouts(const RecordingSnapshot& snapshot, const base::DateTime& now) {
  shown_.emplace(snapshot, now);
  rebuild(snapshot, now);
}

void SpeedUnitReadouts::showNow(QLayout* layout) {
  // Shown and placed at once, not on the next turn of the loop: the panel
  // rebuilds every second and a picture may be taken right after.
  for (int index = 0; index < layout->count(); ++index) {
    // Layouts skip hidden widgets, and children just added to a visible parent are still hidden,
    // so showing comes before activate. Items without a widget are passed over.
    if (QWidget* widget = layout->itemAt(index)->widget()) widget->show();
  }
  layout->activate();
}

void SpeedUnitReadouts::clearChildren() {
  if (QLayout* old = layout()) {
    // takeAt hands the item to the caller, and deleting an item does not delete its widget, so
    // both are dealt with here. The layout itself must go too: a widget that still has one does
    // not accept another.
    while (QLayoutItem* item = old->takeAt(0)) {
      // A tapped cell may be what asked for this rebuild: it goes later.
      if (QWidget* widget = item->widget()) {
        // Deletion waits for the event loop; without hiding, the old widgets would show among the
        // new ones until then.
        widget->hide();
        widget->deleteLater();
      }
      delete item;
    }
    delete old;
  }
}

CompactReadoutRow::CompactReadoutRow(QWidget* parent) : SpeedUnitReadouts(parent) {
  setObjectName(QStringLiteral("compact_readout_row"));
}

void CompactReadoutRow::rebuild(const RecordingSnapshot& snapshot, const base::DateTime& now) {
  clearChildren();
  // The old cells are about to be deleted, so their pointers must go with them.
  cells_.clear();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (ReadoutCellData& data : compactReadoutCells(snapshot, now, recordingSpeedUnit().value(), this)) {
    // A divider precedes each cell but the first, so three cells get two dividers. They have no
    // stretch and keep their 1 px, while the cells share the rest equally.
    if (!cells_.empty()) {
      auto* divider = new QWidget(this);
      divider->setFixedSize(1, 42);
      divider->setAutoFillBackground(true);
      QPalette palette = divider->palette();
      palette.setColor(QPalette::Window, withOpacity(Qt::white, 0.05));
      divider->setPalette(palette);
      row->addWidget(divider, 0, Qt::AlignVCenter);
    }
    auto* cell = new ReadoutCell(std::move(data), this);
    cells_.push_back(cell);
    row->addWidget(cell, 1);
  }
  showNow(row);
}

RecordingStatsGrid::RecordingStatsGrid(QWidget* parent) : SpeedUnitReadouts(parent) {
  setObjectName(QStringLiteral("recording_stats_grid"));
}

void RecordingStatsGrid::rebuild(const RecordingSnapshot& snapshot, const base::DateTime& now) {
  clearChildren();
  ReadoutTileSet set = recordingStatsTiles(snapshot, now, recordingSpeedUnit().value(), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Replaces the grid of the last rebuild, so a pointer taken from grid() must not be kept across
  // rebuilds.
  grid_ = new ReadoutTileGrid(std::move(set.tiles), set.rowHeight, this);
  // The height depends on the number of tiles and the row height, not on the width, so it still
  // holds after a later resize.
  grid_->setFixedHeight(grid_->heightForWidth(width()));
  column->addWidget(grid_);
  showNow(column);
}

}  // namespace orvane::user_data
