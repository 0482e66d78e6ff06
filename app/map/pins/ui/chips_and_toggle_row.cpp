/*
 * Places two child widgets by hand, side by side or stacked, without a QLayout. fitsOnOneLine
 * makes the choice for both heightForWidth and place, so the height the row asks for matches the
 * arrangement it then uses. Sizes come from the children's hints, and place runs again on a
 * resize, a change of text direction or a layout request.
 */
#include "map/pins/ui/chips_and_toggle_row.h"

#include <QEvent>
#include <algorithm>

namespace orvane::map {

namespace {
// A child's size hint, at least its minimum size (a plain widget has none).
QSize hintOf(const QWidget* child) { return child->sizeHint().expandedTo(child->minimumSize()); }
}  // namespace

ChipsAndToggleRow::ChipsAndToggleRow(QWidget* chips, QWidget* toggle, QWidget* parent)
    : QWidget(parent), chips_(chips), toggle_(toggle) {
  chips_->setParent(this);
  toggle_->setParent(this);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int ChipsAndToggleRow::chipsHeight(int width) const {
  return chips_->hasHeightForWidth() ? chips_->heightForWidth(width) : hintOf(chips_).height();
}

bool ChipsAndToggleRow::fitsOnOneLine(int width) const {
  // Chips of 200 and a toggle of 90 need 298, so 298 is one line and 297 wraps. A toggle wider
  // than the row is cut to it and then wraps, since the gap alone no longer fits.
  const int toggleWidth = std::min(hintOf(toggle_).width(), width);
  return hintOf(chips_).width() + kGap + toggleWidth <= width;
}

int ChipsAndToggleRow::heightForWidth(int width) const {
  const int toggleHeight = hintOf(toggle_).height();
  // Chips 30 high beside a toggle of 32 need 32; stacked they need 30 + 4 + 32 = 66.
  if (fitsOnOneLine(width)) {
    const int toggleWidth = std::min(hintOf(toggle_).width(), width);
    return std::max(chipsHeight(width - kGap - toggleWidth), toggleHeight);
  }
  return chipsHeight(width) + kLineGap + toggleHeight;
}

QSize ChipsAndToggleRow::sizeHint() const {
  const int width = hintOf(chips_).width() + kGap + hintOf(toggle_).width();
  return {width, heightForWidth(width)};
}

QSize ChipsAndToggleRow::minimumSizeHint() const {
  const int width = std::max(chips_->minimumSizeHint().width(), hintOf(toggle_).width());
  return {width, heightForWidth(width)};
}

void ChipsAndToggleRow::resizeEvent(QResizeEvent*) { place(); }

bool ChipsAndToggleRow::event(QEvent* event) {
  // A child whose hint changes posts a LayoutRequest here, as no QLayout is there to handle it.
  if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LayoutRequest) place();
  return QWidget::event(event);
}

void ChipsAndToggleRow::place() {
  const int w = width();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  const QSize toggle(std::min(hintOf(toggle_).width(), w), hintOf(toggle_).height());
  // x of a child of width `cw` at the start or the end edge.
  auto atStart = [&](int cw) { return rtl ? w - cw : 0; };
  auto atEnd = [&](int cw) { return rtl ? 0 : w - cw; };
  if (fitsOnOneLine(w)) {
    // At a width of 300 with a toggle of 90 the chips get 202: they start at 0 and the toggle at
    // 210, or in right-to-left text at 98 and 0.
    const int chipsWidth = w - kGap - toggle.width();
    const int ch = chipsHeight(chipsWidth);
    const int rowHeight = std::max(ch, toggle.height());
    chips_->setGeometry(atStart(chipsWidth), (rowHeight - ch) / 2, chipsWidth, ch);
    toggle_->setGeometry(atEnd(toggle.width()), (rowHeight - toggle.height()) / 2, toggle.width(), toggle.height());
  } else {
    const int ch = chipsHeight(w);
    chips_->setGeometry(atStart(w), 0, w, ch);
    toggle_->setGeometry(atEnd(toggle.width()), ch + kLineGap, toggle.width(), toggle.height());
  }
}

}  // namespace orvane::map
