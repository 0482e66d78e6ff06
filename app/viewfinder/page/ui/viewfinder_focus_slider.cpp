/*
 * Draws the focus pill and turns taps and vertical drags on it into new distances. The tracker's
 * callbacks feed gestures_, which works out the distance and the thumb's shift; the distance goes
 * out through onChanged_, while inputs_ changes after construction only in setInputs. repaintThumb
 * compares the thumb's look with what was last recorded and asks for a paint only on a difference,
 * and paintEvent draws the thumb from those recorded values.
 */
#include "viewfinder/page/ui/viewfinder_focus_slider.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/gesture_tracker.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {

namespace {

constexpr double kCornerRadius = 29;
constexpr double kIconSize = 17;
constexpr double kIconBox = 30;  // the icons' rows at the two ends
constexpr double kThumbHeight = 24;

}  // namespace

ViewfinderFocusSlider::ViewfinderFocusSlider(Inputs inputs, std::function<void(double metres)> onChanged,
                                             QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), onChanged_(std::move(onChanged)) {
  setObjectName(QStringLiteral("focusDistanceSlider"));
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::SizeVerCursor);
  setAttribute(Qt::WA_TranslucentBackground);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(12);
  shadow->setOffset(0, 3);
  shadow->setColor(QColor(0, 0, 0, 90));
  setGraphicsEffect(shadow);

  tracker_ = new platform::ui::GestureTracker(this);
  tracker_->setDragAxis(platform::ui::DragAxis::vertical);
  tracker_->onTap([this](QPointF at) {
    // An empty result means the tap changes nothing, and nothing is reported.
    const std::optional<double> next = gestures_.tap(inputs_.distanceM, at.y(), height());
    if (next && onChanged_) onChanged_(*next);
  });
  tracker_->onDragStart([this](const platform::ui::DragDetails&) {
    // The drag starts from the distance the page last set. Later updates pass only a movement, so
    // gestures_ has to carry the running value.
    gestures_.dragStart(inputs_.distanceM);
    repaintThumb();
  });
  tracker_->onDragUpdate([this](const platform::ui::DragDetails& drag) {
    const double next = gestures_.dragUpdate(drag.delta.y());
    // Comes before the report, so the thumb follows the finger even when onChanged_ is empty or no
    // setInputs call answers it.
    repaintThumb();
    if (onChanged_) onChanged_(next);
  });
  tracker_->onDragEnd([this](const platform::ui::DragDetails&) {
    if (gestures_.dragEnd()) repaintThumb();
  });
  // The parameter is taken by value, so passing the member itself works on a copy. The call fills
  // the tooltip, the accessible texts and the recorded thumb values that paintEvent needs.
  setInputs(inputs_);
}

void ViewfinderFocusSlider::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  setToolTip(inputs_.label);
  setAccessibleName(inputs_.label);
  setAccessibleDescription(inputs_.distanceText);
  repaintThumb();
}

// With a shift of 0 the centre lies at 206 / 2 = 103 px.
double ViewfinderFocusSlider::thumbCentreY() const { return height() / 2.0 + gestures_.thumbShift(); }

QColor ViewfinderFocusSlider::thumbColour() const { return Qt::white; }

void ViewfinderFocusSlider::repaintThumb() {
  const double y = thumbCentreY();
  const QColor colour = thumbColour();
  // drawnColour_ starts as an invalid colour, so the first call always gets past this check.
  if (y == drawnY_ && colour == drawnColour_ && inputs_.distanceText == drawnText_) return;
  drawnY_ = y;
  drawnColour_ = colour;
  drawnText_ = inputs_.distanceText;
  update();
}

void ViewfinderFocusSlider::paintEvent(QPaintEvent* /*event*/) {
  ++paints_;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // Half a pixel inwards on each side keeps the 1 px outline inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath pill;
  // A radius past half the width rounds the ends fully.
  const double radius = std::min(kCornerRadius, box.width() / 2);
  // The box is 42 - 1 = 41 wide, so the radius is min(29, 20.5) = 20.5.
  pill.addRoundedRect(box, radius, radius);
  painter.setPen(QPen(QColor(255, 255, 255, 77), 1));
  painter.setBrush(QColor(0, 0, 0, 168));
  painter.drawPath(pill);

  const QColor iconColour(255, 255, 255, 220);
  platform::ui::paintMaterialIcon(painter, QRectF(0, 4, width(), kIconBox), "landscape", iconColour, kIconSize);
  platform::ui::paintMaterialIcon(painter, QRectF(0, height() - 4 - kIconBox, width(), kIconBox), "local_florist",
                                  iconColour, kIconSize);

  // The track between the icons, and the thumb on it.
  painter.setPen(QPen(QColor(255, 255, 255, 60), 2, Qt::SolidLine, Qt::RoundCap));
  // At a height of 206 the track runs from 4 + 30 + 4 = 38 down to 206 - 38 = 168.
  painter.drawLine(QPointF(width() / 2.0, 4 + kIconBox + 4), QPointF(width() / 2.0, height() - 4 - kIconBox - 4));
  const QRectF thumb(3, drawnY_ - kThumbHeight / 2, width() - 6, kThumbHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(drawnColour_);
  painter.drawRoundedRect(thumb, kThumbHeight / 2, kThumbHeight / 2);
  QFont font = theme.font(0.64, 800);
  // Long texts ("1000 km") shrink to the thumb.
  const double room = thumb.width() - 4;
  const double wide = QFontMetricsF(font).horizontalAdvance(drawnText_);
  // The room is 42 - 6 - 4 = 32. A text 40 wide in a 10 px font gets int(10 * 32 / 40) = 8 px; the
  // size never drops below 7.
  if (wide > room && wide > 0) font.setPixelSize(std::max(7, int(font.pixelSize() * room / wide)));
  painter.setFont(font);
  painter.setPen(QColor(20, 20, 24));
  painter.drawText(thumb, Qt::AlignCenter, drawnText_);
}

}  // namespace orvane::viewfinder
