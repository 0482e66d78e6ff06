#include "common/widgets/dialogs/tooltip_bubble.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/ui/animation.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

constexpr int kVerticalOffset = 24;
constexpr int kEdgeMargin = 10;
const QColor kGrey700(0x61, 0x61, 0x61);

}  // namespace

TooltipBubble::TooltipBubble(QString message, QWidget* parent)
    : QWidget(parent),
      message_(std::move(message)),
      fade_(std::make_unique<platform::ui::Animation>(platform::ui::Motion{.duration = kFadeIn})) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  fadeListener_ = fade_->addListener([this] { update(); });
}

TooltipBubble::~TooltipBubble() = default;

double TooltipBubble::opacity() const { return fade_->value(); }

void TooltipBubble::setDecorated(bool decorated) {
  decorated_ = decorated;
  update();
}

QColor TooltipBubble::backgroundColor() const {
  QColor colour = platform::ui::Theme::of(this).brightness() == platform::ui::Brightness::dark ? QColor(Qt::white)
                                                                                                : kGrey700;
  colour.setAlphaF(0.9);
  return colour;
}

QColor TooltipBubble::textColor() const {
  if (!decorated_) return platform::ui::Theme::of(this).colors().text;
  return platform::ui::Theme::of(this).brightness() == platform::ui::Brightness::dark ? QColor(Qt::black)
                                                                                       : QColor(Qt::white);
}

QFont TooltipBubble::textFont() const {
  QFont font = platform::ui::Theme::of(this).font();
  font.setPixelSize(static_cast<int>(kTextPixels));
  return font;
}

QSize TooltipBubble::sizeHint() const {
  const QFontMetrics metrics(textFont());
  const QSize text = metrics.size(Qt::TextSingleLine, message_);
  return {text.width() + 2 * kPaddingX, std::max(kMinHeight, text.height() + 2 * kPaddingY)};
}

void TooltipBubble::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fade_->forward();
}

void TooltipBubble::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(opacity());
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  if (decorated_) painter.fillPath(shape, backgroundColor());
  painter.setPen(textColor());
  painter.setFont(textFont());
  painter.drawText(rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY), Qt::AlignCenter, message_);
}

QPoint tooltipBubbleLayout(QSize overlay, QRect target, QSize bubble) {
  const QPointF centre = QRectF(target).center();
  const double below = centre.y() + kVerticalOffset;
  const double above = centre.y() - kVerticalOffset - bubble.height();
  const bool fitsBelow = below + bubble.height() <= overlay.height() - kEdgeMargin;
  const bool fitsAbove = above >= kEdgeMargin;
  const double y = fitsBelow || !fitsAbove ? below : above;
  double x = centre.x() - bubble.width() / 2.0;
  if (overlay.width() - 2 * kEdgeMargin < bubble.width()) {
    x = (overlay.width() - bubble.width()) / 2.0;
  } else {
    x = std::clamp(x, double(kEdgeMargin), double(overlay.width() - kEdgeMargin - bubble.width()));
  }
  return {static_cast<int>(std::round(x)), static_cast<int>(std::round(y))};
}

TooltipBubbleLayer::TooltipBubbleLayer(QWidget* target, QString message, QWidget* parent)
    : QWidget(parent), target_(target), bubble_(new TooltipBubble(std::move(message), this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (target) target->installEventFilter(this);
  placeBubble();
}

void TooltipBubbleLayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBubble();
}

bool TooltipBubbleLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == target_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) placeBubble();
  return false;
}

void TooltipBubbleLayer::placeBubble() {
  // Before the target has a size (or once it is gone) there is nothing to
  // point at: an empty box instead of a misplaced bubble.
  if (!target_ || target_->size().isEmpty() || target_->window() != window()) {
    bubble_->setGeometry(0, 0, 0, 0);
    return;
  }
  const QRect targetRect(target_->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0)), target_->size());
  const QSize size = bubble_->sizeHint();
  bubble_->setGeometry(QRect(tooltipBubbleLayout(this->size(), targetRect, size), size));
}

}  // namespace orvane::common::widgets
