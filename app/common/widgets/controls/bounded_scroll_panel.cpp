#include "common/widgets/controls/bounded_scroll_panel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace orvane::common::inline widgets {

namespace {
constexpr double kFar = 1'000'000;
}

QRectF topClipperRect(const QSizeF& size, bool scrolled) {
  const double w = size.width();
  const double h = size.height();
  if (scrolled) return QRectF(QPointF(-kFar, 0), QPointF(w + kFar, h));
  return QRectF(QPointF(-kFar, -kFar), QPointF(w + kFar, h + kFar));
}

double halfScreenHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry().height() / 2.0 : 400.0;
}

BoundedScrollPanel::BoundedScrollPanel(double maxHeight, QWidget* child, QWidget* parent)
    : QWidget(parent),
      bound_(static_cast<int>(std::floor(std::max(maxHeight, static_cast<double>(kMinimumBound))))),
      child_(child),
      area_(new QScrollArea(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  area_->setFrameShape(QFrame::NoFrame);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setWidgetResizable(true);
  area_->setAutoFillBackground(false);
  area_->viewport()->setAutoFillBackground(false);
  area_->setWidget(child_);
  // The scroll area fills its child by default.
  child_->setAutoFillBackground(false);
  layout->addWidget(area_);
  setMaximumHeight(bound_);
  QObject::connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this,
                   [this](int position) { scrolled_.setValue(position > 0); });
  // Qt cuts every child at its parent's edges anyway; the clip only changes
  // whether the content may show above the top, so repaint when it changes.
  scrolled_.addListener([this] { update(); }).release();
  // The scroll area takes the child's layout changes for itself; the panel's
  // own height, asked for by the layout above, must follow them too.
  child_->installEventFilter(this);
}

bool BoundedScrollPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == child_ && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::eventFilter(watched, event);
}

void BoundedScrollPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A child whose height depends on its width asks another height at a new
  // width; a new height alone changes nothing, so this settles.
  if (event->size().width() != event->oldSize().width() && child_->hasHeightForWidth()) updateGeometry();
}

QSize BoundedScrollPanel::sizeHint() const {
  const QSize content = child_->sizeHint();
  int height = content.height();
  if (child_->hasHeightForWidth() && width() > 0) height = child_->heightForWidth(width());
  return {content.width(), std::min(height, bound_)};
}

QSize BoundedScrollPanel::minimumSizeHint() const { return {0, 0}; }

}  // namespace orvane::common::widgets
