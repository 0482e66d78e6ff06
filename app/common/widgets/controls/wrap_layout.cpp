#include "common/widgets/controls/wrap_layout.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace orvane::common::inline widgets {

WrapLayout::WrapLayout(QWidget* parent, int spacing, int runSpacing)
    : QLayout(parent), spacing_(spacing), runSpacing_(runSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrapLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* WrapLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* WrapLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize WrapLayout::sizeHint() const { return minimumSize(); }

QSize WrapLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins margins = contentsMargins();
  return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

int WrapLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

void WrapLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int WrapLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const bool rightToLeft = parentWidget() != nullptr && parentWidget()->layoutDirection() == Qt::RightToLeft;
  struct Placed {
    QLayoutItem* item;
    QSize size;
    int x;
  };
  std::vector<Placed> row;
  int x = 0;
  int y = 0;
  int rowHeight = 0;
  // Places the row gathered so far, shifted by what it leaves free when it
  // belongs at the trailing edge.
  const auto placeRow = [&] {
    if (apply && !row.empty()) {
      const int used = row.back().x + row.back().size.width();
      const int shift = trailing_ ? std::max(0, area.width() - used) : 0;
      for (const Placed& placed : row) {
        const int offset = placed.x + shift;
        const int left = rightToLeft ? area.right() + 1 - offset - placed.size.width() : area.left() + offset;
        placed.item->setGeometry(QRect(QPoint(left, area.top() + y), placed.size));
      }
    }
    row.clear();
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    QSize size = item->sizeHint();
    size.setWidth(std::min(size.width(), area.width()));
    if (x > 0 && x + size.width() > area.width()) {
      placeRow();
      x = 0;
      y += rowHeight + runSpacing_;
      rowHeight = 0;
    }
    row.push_back({item, size, x});
    x += size.width() + spacing_;
    rowHeight = std::max(rowHeight, size.height());
  }
  placeRow();
  const QMargins margins = contentsMargins();
  return y + rowHeight + margins.top() + margins.bottom();
}

}  // namespace orvane::common::widgets
