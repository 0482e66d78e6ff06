#include "common/widgets/controls/condensing_box.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include "common/widgets/painters/core/small_glyph_geometry.h"

namespace orvane::common::inline widgets {

CondensingBox::CondensingBox(QWidget* child, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), child_(child), alignment_(alignment) {
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  if (!child_) return;
  // The child sits under the box at its natural size, so that its changes
  // reach the box, but it is only ever drawn by the box, scaled.
  child_->setParent(this);
  child_->setAttribute(Qt::WA_TransparentForMouseEvents);
  child_->setGeometry(QRect(QPoint(), naturalSize()));
  child_->installEventFilter(this);
  child_->show();
}

QSize CondensingBox::naturalSize() const { return child_ ? child_->sizeHint().expandedTo(QSize(0, 0)) : QSize(); }

QSizeF CondensingBox::drawScale() const {
  const QSize natural = naturalSize();
  const CondensedFit fit = condensedFit(natural.width(), natural.height(), width(), height());
  return {fit.scaleX, fit.scaleY};
}

QSize CondensingBox::sizeHint() const { return naturalSize(); }

bool CondensingBox::event(QEvent* event) {
  // The child asks for a new layout when its natural size changes.
  if (event->type() == QEvent::LayoutRequest && child_) {
    child_->resize(naturalSize());
    updateGeometry();
    update();
  }
  return QWidget::event(event);
}

bool CondensingBox::eventFilter(QObject* watched, QEvent* event) {
  // The child's own paint is swallowed (the box under it, which is painted
  // first, draws it scaled).
  if (watched == child_ && event->type() == QEvent::Paint && !rendering_) return true;
  return QWidget::eventFilter(watched, event);
}

void CondensingBox::paintEvent(QPaintEvent*) {
  if (!child_) return;
  const QSize natural = naturalSize();
  if (natural.isEmpty()) return;
  const CondensedFit fit = condensedFit(natural.width(), natural.height(), width(), height());
  if (child_->size() != natural) child_->resize(natural);
  // The scaled child fills the box wherever it is squeezed; where the box is
  // larger than the child (only when given more than asked), the alignment
  // places it.
  const QRect placed = QStyle::alignedRect(layoutDirection(), alignment_,
                                           QSize(int(fit.width), int(fit.height)), rect());
  QPainter painter(this);
  painter.translate(placed.topLeft());
  painter.scale(fit.scaleX, fit.scaleY);
  rendering_ = true;
  child_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  rendering_ = false;
}

}  // namespace orvane::common::widgets
