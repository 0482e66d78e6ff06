/*
 * Builds the widget tree for a list of legal blocks and paints the tables, rules and callout
 * boxes. LegalBlocksView stacks the blocks in one column by calling addBlock() for each, which
 * chooses the widget, the text size and the gaps by block kind. Callouts and stacks hold another
 * LegalBlocksView, so the widgets nest as the blocks do. Colours and sizes come from the
 * LegalBlockLook given at construction; the widgets that paint keep copies of the colours they
 * need.
 */
#include "map/legal/ui/legal_blocks_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvane::map {
namespace {

// The factor scales the base text size: with a base of 14, a factor of 1.15 gives 16.1. The view
// is made without a parent and gets one when its layout is installed on a widget, which then owns
// it.
LegalTextView* textView(const LegalInline& runs, const LegalBlockLook& look, double factor, int weight, QColor colour,
                        double lineHeight) {
  return new LegalTextView(runs, {look.baseSize * factor, weight, std::move(colour), lineHeight},
                           {look.accent, look.surface}, look.fontFamily);
}

// A one-pixel line in the border colour.
class RuleLine : public QWidget {
 public:
  explicit RuleLine(QColor colour) : colour_(std::move(colour)) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

 private:
  QColor colour_;
};

// The columns have a layout spacing of 0, so these gaps are the only ones, and they add up between
// neighbours: a paragraph (6 below) followed by a level 2 heading (26 above) leaves 32 pixels.
void addSpaced(QVBoxLayout* column, QWidget* widget, int above, int below) {
  column->addSpacing(above);
  column->addWidget(widget);
  column->addSpacing(below);
}

void addBlock(QVBoxLayout* column, const LegalBlock& block, const LegalBlockLook& look);

QWidget* listView(const LegalBlock& block, const LegalBlockLook& look) {
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (std::size_t i = 0; i < block.items.size(); ++i) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 4, 0, 4);
    // One run with the marker as its text; the other fields keep their defaults, so it is plain
    // text.
    LegalInline marker{{legalListMarker(block.ordered, i)}};
    auto* markerView = textView(marker, look, 1.0, 400, look.dimText, 1.5);
    // The same width for every marker makes the item texts start at one left edge, whether the
    // marker is a bullet or a number.
    markerView->setFixedWidth(22);
    row->addWidget(markerView, 0, Qt::AlignTop);
    row->addWidget(textView(block.items[i], look, 1.0, 400, look.text, 1.5), 1, Qt::AlignTop);
    rows->addLayout(row);
  }
  return list;
}

void addBlock(QVBoxLayout* column, const LegalBlock& block, const LegalBlockLook& look) {
  switch (block.kind) {
    case LegalBlock::Kind::heading: {
      // Levels 1 and 2 share one size and differ only in their gaps; level 3 is smaller.
      const double factor = block.level == 3 ? 1.15 : 1.3;
      const int above = block.level == 1 ? 4 : block.level == 2 ? 26 : 16;
      const int below = block.level == 1 ? 10 : block.level == 2 ? 8 : 4;
      addSpaced(column, textView(block.content, look, factor, 700, look.text, 1.3), above, below);
      break;
    }
    case LegalBlock::Kind::paragraph:
      addSpaced(column,
                block.muted ? textView(block.content, look, 0.85, 400, look.dimText, 1.55)
                            : textView(block.content, look, 1.0, 400, look.text, 1.55),
                6, 6);
      break;
    case LegalBlock::Kind::list:
      addSpaced(column, listView(block, look), 2, 6);
      break;
    case LegalBlock::Kind::table:
      addSpaced(column, new LegalTableView(block, look), 10, 10);
      break;
    case LegalBlock::Kind::rule:
      addSpaced(column, new RuleLine(look.border), 12, 12);
      break;
    case LegalBlock::Kind::callout:
      addSpaced(column, new LegalCalloutBox(block.children, look), 10, 10);
      break;
    case LegalBlock::Kind::stack:
      // Added without gaps of its own, since the blocks inside bring theirs. A container that only
      // groups blocks therefore does not widen the spacing.
      column->addWidget(new LegalBlocksView(block.children, look));
      break;
  }
}

}  // namespace

LegalBlocksView::LegalBlocksView(const std::vector<LegalBlock>& blocks, const LegalBlockLook& look, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const LegalBlock& block : blocks) addBlock(column, block, look);
}

// Every row must hold at least table.columns cells, as legalBlocksOf() ensures by padding; the
// cells are read here without a check.
LegalTableView::LegalTableView(const LegalBlock& table, const LegalBlockLook& look, QWidget* parent)
    : QWidget(parent), rows_(static_cast<int>(table.rows.size())), columns_(table.columns), surface_(look.surface),
      border_(look.border), background_(look.background) {
  auto* grid = new QGridLayout(this);
  // One pixel around every cell for the border lines.
  grid->setContentsMargins(1, 1, 1, 1);
  // The gaps between cells stay uncovered by the cell fills, so the border colour painted beneath
  // shows through as lines.
  grid->setSpacing(1);
  for (int r = 0; r < rows_; ++r) {
    const LegalTableRow& row = table.rows[static_cast<std::size_t>(r)];
    headers_.push_back(row.header);
    for (int c = 0; c < columns_; ++c) {
      auto* cellView = textView(row.cells[static_cast<std::size_t>(c)], look, 0.85, row.header ? 700 : 400, look.text, 1.4);
      auto* holder = new QWidget;
      auto* padding = new QVBoxLayout(holder);
      padding->setContentsMargins(10, 8, 10, 8);
      padding->addWidget(cellView);
      padding->addStretch(1);  // cells align at their tops
      grid->addWidget(holder, r, c);
      cells_.push_back(cellView);
    }
  }
  // Equal stretch shares spare width evenly among the columns.
  for (int c = 0; c < columns_; ++c) grid->setColumnStretch(c, 1);
}

// Cells are stored row by row: with 3 columns, cell(1, 2) is entry 1 * 3 + 2 = 5. Row and column
// must lie within the table, as nothing checks them.
LegalTextView* LegalTableView::cell(int row, int column) const {
  return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

// The order matters: the border colour fills the whole widget first, then the cell rectangles
// cover all but the lines. The child text views are painted after this, on top.
void LegalTableView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), border_);  // the one-pixel gaps between cells draw the lines
  auto* grid = static_cast<QGridLayout*>(layout());
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const QRect cellRect = grid->cellRect(r, c);
      painter.fillRect(cellRect, headers_[static_cast<std::size_t>(r)] ? surface_ : background_);
    }
  }
}

LegalCalloutBox::LegalCalloutBox(const std::vector<LegalBlock>& blocks, const LegalBlockLook& look, QWidget* parent)
    : QWidget(parent), surface_(look.surface), accent_(look.accent), border_(look.border) {
  auto* column = new QVBoxLayout(this);
  // Padding 16 by 12 inside the 4-pixel accent line and the 1-pixel border.
  column->setContentsMargins(4 + 16, 1 + 12, 1 + 16, 1 + 12);
  column->setSpacing(0);
  column->addWidget(new LegalBlocksView(blocks, look));
}

// Paints three layers from the outside in: the full rounded shape in the border colour, its left
// strip in the accent colour, then the surface on top. What the last layer leaves uncovered
// becomes the accent line and the thin border.
void LegalCalloutBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  constexpr double kRadius = 12;
  const QRectF box = QRectF(rect());
  QPainterPath outline;
  outline.addRoundedRect(box, kRadius, kRadius);
  painter.fillPath(outline, border_);
  // The accent shows as the left 4 pixels of the rounded outline.
  painter.save();
  // The clip must be undone by the restore() below, or the surface fill would be limited to the
  // same 4 pixels.
  painter.setClipRect(QRectF(box.left(), box.top(), 4, box.height()));
  painter.fillPath(outline, accent_);
  painter.restore();
  QPainterPath inner;
  // The radius is one less than the outer one, 11 against 12, to follow the outer curve inside the
  // 1-pixel border.
  inner.addRoundedRect(box.adjusted(4, 1, -1, -1), kRadius - 1, kRadius - 1);
  painter.fillPath(inner, surface_);
}

}  // namespace orvane::map
