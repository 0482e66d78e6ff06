/*
 * Stacks two labels, styled once from the content, and makes the whole chip one tap area when a
 * callback is given. The labels let the mouse through, so mouseReleaseEvent gets taps made on the
 * texts too.
 */
#include "viewfinder/overlays/ui/readout_chip.h"

#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/styled_label.h"

namespace orvane::viewfinder {
namespace {

QFont chipFont(double size, bool caption) {
  QFont font;
  // QFont takes whole pixel sizes above zero: 18.2 becomes 18, 8.4 becomes 8, and anything that
  // rounds below 1 is raised to 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(QFont::Bold);
  if (caption) font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  return font;
}

}  // namespace

ReadoutChip::ReadoutChip(ReadoutChipContent content, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
  setObjectName("readoutChip");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QColor captionColor = content_.valueColor;
  // The factor scales the value colour's own alpha, so a value at 0.5 gets a caption at 0.35.
  if (!content_.panel) captionColor.setAlphaF(content_.valueColor.alphaF() * 0.7f);
  value_ = new common::StyledLabel(content_.value, {chipFont(content_.valueSize, false), content_.valueColor},
                                   !content_.panel, this);
  caption_ = new common::StyledLabel(content_.caption, {chipFont(content_.captionSize, true), captionColor},
                                     !content_.panel, this);
  column->addWidget(value_, 0, Qt::AlignHCenter);
  column->addWidget(caption_, 0, Qt::AlignHCenter);
  // The labels never take the tap: the chip does, over its whole box.
  value_->setAttribute(Qt::WA_TransparentForMouseEvents);
  caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (content_.onTap) setCursor(Qt::PointingHandCursor);
}

void ReadoutChip::mouseReleaseEvent(QMouseEvent* event) {
  if (content_.onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    content_.onTap();
    return;
  }
  // The base class ignores the event, which lets Qt offer it to the parent widget.
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::viewfinder
