#include "common/widgets/controls/bounded_scroll_panel.h"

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
  layout->addWidget(area_);
  setMaximumHeight(bound_);
  QObject::connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this,
                   [this](int position) { scrolled_.setValue(position > 0); });
  // Qt cuts every child at its parent's edges anyway; the clip only changes
  // whether the content may show above the top, so repaint when it changes.
  scrolled_.addListener([this] { update(); }).release();
}

QSize BoundedScrollPanel::sizeHint() const {
  const QSize content = child_->sizeHint();
  int height = content.height();
  if (child_->hasHeightForWidth() && width() > 0) height = child_->heightForWidth(width());
  return {content.width(), std::min(height, bound_)};
}

QSize BoundedScrollPanel::minimumSizeHint() const { return {0, 0}; }

}  // namespace orvane::common::widgets
