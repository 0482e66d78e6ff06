/*
 * Draws a chevron icon for an open or closed state and reports taps through a callback. A tap does
 * not flip the icon: the owner does that through setOpen.
 */
#include "common/widgets/controls/disclosure_chevron.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

// The line height is measured once, and before the body runs, because sizeHint() reads it to fix
// the size.
DisclosureChevron::DisclosureChevron(bool open, std::function<void()> onTap, const QFont& textFont, QWidget* parent)
    : QWidget(parent), open_(open), onTap_(std::move(onTap)), lineHeight_(QFontMetrics(textFont).height()) {
  setObjectName("disclosureChevron");
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

void DisclosureChevron::setOpen(bool open) {
  open_ = open;
  update();
}

// A 16-pixel line gives 48 x 20, so the 20-pixel icon still fits; a 26-pixel line gives 48 x 26.
QSize DisclosureChevron::sizeHint() const { return {48, std::max(lineHeight_, 20)}; }

void DisclosureChevron::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(platform::ui::materialIconFont(20));
  painter.setPen(platform::ui::Theme::of(this).colors().dimText);
  painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon(open_ ? "expand_more" : "chevron_left"));
}

void DisclosureChevron::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the widget does nothing, so dragging off the chevron cancels the tap.
  if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
  event->accept();
}

}  // namespace orvane::common::inline widgets
