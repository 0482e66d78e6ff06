/*
 * Gives a trailing widget its preferred size first and leaves the rest of the line to the label,
 * without a QLayout. heightForWidth reserves the same width as place does, so the height asked for
 * suits the label's real wrapping width. place runs on a resize, on a change of direction and on a
 * layout request from a child.
 */
#include "map/pins/ui/label_trailing_layout.h"

#include <QEvent>
#include <algorithm>

namespace orvane::map {
namespace {
QSize hintOf(const QWidget* child) { return child->sizeHint().expandedTo(child->minimumSize()); }
}  // namespace

LabelTrailingLayout::LabelTrailingLayout(QWidget* label, QWidget* trailing, QWidget* parent)
    : QWidget(parent), label_(label), trailing_(trailing) {
  label_->setParent(this);
  if (trailing_) trailing_->setParent(this);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize LabelTrailingLayout::trailingSize(int width, int height) const {
  if (!trailing_) return {0, 0};
  return hintOf(trailing_).boundedTo(QSize(std::max(width, 0), std::max(height, 0)));
}

int LabelTrailingLayout::labelHeight(int width) const {
  return label_->hasHeightForWidth() ? label_->heightForWidth(width) : hintOf(label_).height();
}

int LabelTrailingLayout::heightForWidth(int width) const {
  // Height is what is being asked for, so it gets no real limit here, unlike in trailingSize. At
  // width 200 a control 40 wide reserves 46 and the label is measured at 154.
  const QSize trailing = trailing_ ? hintOf(trailing_).boundedTo(QSize(std::max(width, 0), QWIDGETSIZE_MAX))
                                   : QSize(0, 0);
  const int reserve = trailing_ ? trailing.width() + kGap : 0;
  return std::max(labelHeight(std::max(width - reserve, 0)), trailing.height());
}

QSize LabelTrailingLayout::sizeHint() const {
  const int width = hintOf(label_).width() + (trailing_ ? hintOf(trailing_).width() + kGap : 0);
  return {width, heightForWidth(width)};
}

QSize LabelTrailingLayout::minimumSizeHint() const {
  // The label adds no width here, so it may shrink to nothing before the control does.
  const int width = trailing_ ? hintOf(trailing_).width() : 0;
  return {width, heightForWidth(width)};
}

void LabelTrailingLayout::resizeEvent(QResizeEvent*) { place(); }

bool LabelTrailingLayout::event(QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LayoutRequest) place();
  return QWidget::event(event);
}

void LabelTrailingLayout::place() {
  const int w = width();
  const int h = height();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  int reserve = 0;
  if (trailing_) {
    const QSize size = trailingSize(w, h);
    trailing_->setGeometry(rtl ? 0 : w - size.width(), (h - size.height()) / 2, size.width(), size.height());
    reserve = size.width() + kGap;
  }
  // A row of 40 with a control of 40 would leave -6, hence the floor of 0.
  const int labelWidth = std::max(w - reserve, 0);
  // Cutting the label to the row's height keeps its top from going negative.
  const int lh = std::min(labelHeight(labelWidth), h);
  label_->setGeometry(rtl ? w - labelWidth : 0, (h - lh) / 2, labelWidth, lh);
}

}  // namespace orvane::map
