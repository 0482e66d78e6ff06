/*
 * Shows content in a panel that slides up from the bottom edge and can be dragged down to dismiss
 * it. One animation value, from 0 hidden to 1 open, drives everything: drags set it directly, a
 * release runs it to either end, and its listener moves the panel and repaints the shadow. The
 * panel is placed by hand, while a layout inside it stacks the grip and the content. The dismissal
 * callback runs once a dismissing slide has reached its end, or at once if the sheet is already
 * hidden.
 */
#include "viewfinder/scene_loading/ui/floating_sheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/animation.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"
#include "viewfinder/scene_loading/core/floating_sheet_motion.h"

namespace orvane::viewfinder {

using platform::ui::Theme;

namespace {

// A full slide in or out.
constexpr std::chrono::milliseconds kSlide{250};
// The bar is centred in the strip, with (24 - 4) / 2 = 10 pixels above and below it.
constexpr int kHandleStripHeight = 24;
constexpr QSize kHandleSize{36, 4};

// Only the top corners are rounded, each by a curve with the box's corner as its control point;
// the bottom ones stay square, where the sheet meets the edge.
QPainterPath roundedTop(const QRectF& box, double radius) {
  QPainterPath path;
  path.moveTo(box.left(), box.bottom());
  path.lineTo(box.left(), box.top() + radius);
  path.quadTo(box.topLeft(), QPointF(box.left() + radius, box.top()));
  path.lineTo(box.right() - radius, box.top());
  path.quadTo(box.topRight(), QPointF(box.right(), box.top() + radius));
  path.lineTo(box.bottomRight());
  path.closeSubpath();
  return path;
}

// The grip bar the sheet is dragged by.
class HandleStrip : public QWidget {
 public:
  HandleStrip() {
    setObjectName(QStringLiteral("floatingSheetHandle"));
    setFixedHeight(kHandleStripHeight);
    setCursor(Qt::SizeVerCursor);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::of(this).colors().dimText);
    const QRectF bar(QPointF((width() - kHandleSize.width()) / 2.0, (height() - kHandleSize.height()) / 2.0),
                     QSizeF(kHandleSize));
    painter.drawRoundedRect(bar, 2, 2);
  }
};

// The panel itself: the surface with its rounded top, its content clipped to it.
class SheetPanel : public QWidget {
 public:
  SheetPanel() {
    setObjectName(QStringLiteral("floatingSheetPanel"));
    Theme::repaintOnChange(this);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The mask also clips child widgets, which painting a rounded surface alone would not do. It
    // depends on the size, so each resize makes it anew.
    setMask(QRegion(roundedTop(QRectF(rect()), FloatingSheet::kCornerRadius).toFillPolygon().toPolygon()));
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::of(this).colors().surface);
    painter.drawPath(roundedTop(QRectF(rect()), FloatingSheet::kCornerRadius));
  }
};

}  // namespace

// The flag is set before the entry is removed, so a further call, even one made during the
// removal, returns at once.
void closeFloatingSheet(FloatingSheetHandle& handle) {
  if (handle.closed) return;
  handle.closed = true;
  handle.entry.remove();
}

// The slide in starts from the constructor. Null content leaves a sheet with only its grip.
FloatingSheet::FloatingSheet(QWidget* content, std::function<void()> onDismissed, QWidget* parent)
    : QWidget(parent),
      content_(content),
      onDismissed_(std::move(onDismissed)),
      controller_(std::make_unique<platform::ui::Animation>(platform::ui::Motion{.duration = kSlide})) {
  setObjectName(QStringLiteral("floatingSheet"));
  setMaximumWidth(kMaxWidth);
  // The panel is a plain child outside any layout of the sheet, so that placePanel alone decides
  // its geometry.
  panel_ = new SheetPanel;
  panel_->setParent(this);
  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  handleStrip_ = new HandleStrip;
  column->addWidget(handleStrip_);
  if (content_) column->addWidget(content_);

  // The strip and the content's free parts drag the sheet: their pointer
  // events reach the panel (a drag that starts on a control stays the control's).
  auto* gestures = new platform::ui::GestureTracker(panel_);
  gestures->setDragAxis(platform::ui::DragAxis::vertical);
  gestures->onDragUpdate([this](const platform::ui::DragDetails& drag) { dragBy(drag.delta.y()); });
  gestures->onDragEnd([this](const platform::ui::DragDetails& drag) { release(drag.velocity.y()); });
  // The shadow is painted by the sheet around the panel, so moving the panel also needs a repaint
  // here.
  valueListening_ = controller_->addListener([this] {
    placePanel();
    update();
  });
  // Reaching the hidden end counts only after release() has chosen to dismiss; dragging the panel
  // down to 0 does not. The flag is cleared before the callback, which thus finds the dismissal
  // finished.
  statusListening_ = controller_->addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status != platform::ui::AnimationStatus::dismissed || !dismissing_) return;
    dismissing_ = false;
    if (onDismissed_) onDismissed_();
  });
  // Started after both listeners are in place, so they follow the run from its beginning.
  controller_->forward();
}

FloatingSheet::~FloatingSheet() {
  // Both listeners capture `this`, so they are dropped before the members are destroyed.
  valueListening_ = {};
  statusListening_ = {};
}

double FloatingSheet::openValue() const { return controller_->value(); }

int FloatingSheet::panelHeight() const { return panel_->height(); }

// Ignored during a dismissal, so a new drag cannot stop the slide out. The panel's height relates
// pixels to the 0 to 1 value; before the panel has a height, none is passed.
void FloatingSheet::dragBy(double downwardPixels) {
  if (dismissing_) return;
  const int measured = panel_->height();
  controller_->setValue(floatingSheetDraggedValue(controller_->value(), downwardPixels,
                                                  measured > 0 ? std::optional<double>(measured) : std::nullopt));
}

// Position and speed together decide between opening again and dismissing.
void FloatingSheet::release(double downwardSpeed) {
  if (dismissing_) return;
  if (floatingSheetRelease(controller_->value(), downwardSpeed) == FloatingSheetRelease::snapOpen) {
    controller_->forward();
    return;
  }
  dismissing_ = true;
  if (controller_->value() <= 0) {
    // Already hidden: no run, so no status change to wait for.
    dismissing_ = false;
    if (onDismissed_) onDismissed_();
    return;
  }
  // The status listener calls onDismissed_ when this run ends.
  controller_->reverse();
}

// Asks the layout, not the panel's current size, so the answer does not depend on where the slide
// stands. Content whose height varies with its width is measured at `width`; other content gives
// its hint.
int FloatingSheet::panelHeightFor(int width) const {
  QLayout* column = panel_->layout();
  if (column->hasHeightForWidth()) return column->totalHeightForWidth(width);
  return column->totalSizeHint().height();
}

QSize FloatingSheet::sizeHint() const { return {kMaxWidth, heightForWidth(kMaxWidth)}; }

// The room above the panel is part of the sheet's height, as the shadow is painted there.
int FloatingSheet::heightForWidth(int width) const { return kShadowRoom + panelHeightFor(width); }

void FloatingSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanel();
}

void FloatingSheet::placePanel() {
  const int height = std::max(0, this->height() - kShadowRoom);
  // Down by (1 − e(v)) of its own height, e the ease-out curve.
  const double shown = platform::ui::curves::easeOut.transform(std::clamp(controller_->value(), 0.0, 1.0));
  // With a height of 300 and an eased value of 0.75, the panel sits lround(0.25 * 300) = 75 pixels
  // lower. At 0 it drops by its whole height, out of the sheet's bottom edge.
  const int drop = static_cast<int>(std::lround((1 - shown) * height));
  panel_->setGeometry(0, kShadowRoom + drop, width(), height);
}

void FloatingSheet::paintEvent(QPaintEvent*) {
  // The shadow of elevation 8 above the moved panel: a few widening, fading outlines.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF top(panel_->geometry());
  // Drawn from the widest outline to the narrowest, so the layers overlap and darken towards the
  // panel. The alpha starts at 6 and grows by 4 a step: 6, 10, 14. The panel, being a child, is
  // painted over them.
  for (int spread = kShadowRoom; spread >= 1; --spread) {
    const int alpha = 6 + (kShadowRoom - spread) * 4;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, alpha));
    // Each outline reaches `spread` above the panel, half of that to each side and nothing below
    // it.
    painter.drawPath(roundedTop(top.adjusted(-spread / 2.0, -spread, spread / 2.0, 0), kCornerRadius + spread));
  }
}

}  // namespace orvane::viewfinder
