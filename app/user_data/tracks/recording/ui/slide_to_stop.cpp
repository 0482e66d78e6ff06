/*
 * Draws a track with a draggable thumb and runs one of two callbacks when the thumb is released
 * near an end. The gesture tracker reports horizontal drags, the state object turns them into an
 * offset and decides the outcome, and painting reads that offset. Three animations only affect the
 * look: one eases the thumb back to the centre and two dim the side labels. After a callback a
 * timer resets the state, and until then further drags have no effect.
 */
#include "user_data/tracks/recording/ui/slide_to_stop.h"

#include <QEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "platform/ui/animation.h"
#include "platform/ui/gesture_tracker.h"
#include "user_data/tracks/recording/ui/recording_style.h"

namespace orvane::user_data {
namespace {

using namespace recording_colors;
using State = SlideToStopState;

constexpr double kTrackRadius = 18.0;
constexpr double kThumbRadius = 13.0;
// recordingFont rounds this to 12 whole pixels.
constexpr double kCaptionSize = 11.5;

QString localeNameOf(const QWidget* context) {
  try {
    return QString::fromStdString(common::appMessagesOf(context)->localeName());
  } catch (const std::logic_error&) {
    // A control outside any message scope (a bare test window) is English.
    return QStringLiteral("en");
  }
}

}  // namespace

QString slideToStopCaption(const QString& localeName, const QString& leftLabel, const QString& rightLabel) {
  // QLocale maps deprecated language codes to their current ones.
  if (QLocale(localeName).language() == QLocale::Chinese) {
    return QStringLiteral("滑动结束记录 — 向左") + leftLabel + QStringLiteral("，向右") + rightLabel;
  }
  return QStringLiteral("Slide to end recording - left ") + leftLabel + QStringLiteral(", right ") + rightLabel;
}

SlideToStop::SlideToStop(QString leftLabel, QString rightLabel, std::function<void()> onLeft,
                         std::function<void()> onRight, QWidget* parent)
    : QWidget(parent),
      leftLabel_(std::move(leftLabel)),
      rightLabel_(std::move(rightLabel)),
      onLeft_(std::move(onLeft)),
      onRight_(std::move(onRight)),
      spring_(std::make_unique<platform::ui::Animation>(
          platform::ui::Motion{kSpringBack, platform::ui::curves::easeOutCubic})),
      leftFade_(std::make_unique<platform::ui::Animation>(platform::ui::Motion{kLabelFade})),
      rightFade_(std::make_unique<platform::ui::Animation>(platform::ui::Motion{kLabelFade})) {
  setObjectName(QStringLiteral("slide_to_stop"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The spring runs 1 -> 0 on reverse; the fades hold the label's dimming (0 full, 1 dimmed).
  spring_->setValue(0.0);
  springListener_ = spring_->addListener([this] { update(); });
  leftFadeListener_ = leftFade_->addListener([this] { update(); });
  rightFadeListener_ = rightFade_->addListener([this] { update(); });
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
  gestures_->onDragStart([this](const platform::ui::DragDetails& details) {
    // A hide event outside a drag also sets this flag, so a leftover must be cleared or the new
    // drag would end as cancelled.
    cancelling_ = false;
    // Reported at the press point.
    dragOnTrack_ = trackRect().contains(details.position);
  });
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& details) {
    if (dragOnTrack_) onDragUpdate(details.delta.x());
  });
  gestures_->onDragEnd([this](const platform::ui::DragDetails&) {
    // A drag that began on the caption is ignored to its end, even if the pointer later enters the
    // track.
    if (!dragOnTrack_) return;
    dragOnTrack_ = false;
    if (cancelling_) {
      cancelling_ = false;
      onDragCancel();
    } else {
      onDragEnd();
    }
  });
  // After the tracker: this filter sees each event first.
  installEventFilter(this);
  refreshCaption();
}

// Defined here, where Animation is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
SlideToStop::~SlideToStop() = default;

bool SlideToStop::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && (event->type() == QEvent::TouchCancel || event->type() == QEvent::Hide)) {
    cancelling_ = true;
  }
  // The event is only noted, not consumed, so the tracker still receives it and ends its drag; the
  // end handler then reads the flag.
  return QWidget::eventFilter(watched, event);
}

void SlideToStop::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The locale is looked up through the widget, so a new parent can change the caption's language
  // as well.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) refreshCaption();
}

void SlideToStop::refreshCaption() {
  caption_ = slideToStopCaption(localeNameOf(this), leftLabel_, rightLabel_);
  // The caption's height is part of the size hint, so layouts are told to ask again.
  updateGeometry();
  update();
}

int SlideToStop::captionHeight() const {
  const QFont font = recordingFont(this, kCaptionSize, 500);
  // Rounded up so that a fractional font height does not cut the caption or overlap the gap.
  return static_cast<int>(std::ceil(QFontMetricsF(font).height()));
}

QSize SlideToStop::sizeHint() const { return {320, heightForWidth(320)}; }

// The width is irrelevant because the caption takes a single line; the height is caption, gap and
// track.
int SlideToStop::heightForWidth(int) const {
  return captionHeight() + kCaptionGap + static_cast<int>(State::kTrackHeight);
}

QRectF SlideToStop::trackRect() const {
  return {0.0, static_cast<double>(captionHeight() + kCaptionGap), static_cast<double>(width()), State::kTrackHeight};
}

double SlideToStop::thumbLeft() const {
  // A real offset wins over the animation. Once it is 0, the spring supplies the position: from 50
  // px with the spring at 0.4, the thumb is drawn 20 px right of the centre.
  const double drawn = state_.offset() != 0.0 ? state_.offset() : springFrom_ * spring_->value();
  return (width() - State::kThumbWidth) / 2.0 + drawn;
}

void SlideToStop::onDragUpdate(double dx) {
  const double before = state_.offset();
  state_.dragUpdate(dx, width());
  if (state_.offset() != 0.0) {
    // The thumb follows the finger without animation.
    spring_->stop();
    spring_->setValue(0.0);
  } else if (before != 0.0) {
    // The finger brought the offset to exactly 0, so the thumb eases over the remaining step
    // instead of jumping.
    springBack(before);
  }
  fadeLabels();
  update();
}

// Asks the state for the outcome. With 100 px of travel, a release at -80 runs the left action and
// one at 60 springs back.
void SlideToStop::onDragEnd() {
  const double before = state_.offset();
  const SlideSide side = state_.dragEnd(width());
  if (side == SlideSide::none) {
    // While an earlier action awaits its reset, dragEnd also returns none but keeps the offset;
    // the second test stops the thumb from springing back early.
    if (before != 0.0 && state_.offset() == 0.0) springBack(before);
    fadeLabels();
    update();
    return;
  }
  const std::function<void()>& action = side == SlideSide::left ? onLeft_ : onRight_;
  // The state is already triggered here, so drags made during the action or the delay cannot start
  // a second one. The offset stays, which keeps the thumb at its end.
  if (action) action();
  // The timer dies with the control, so a reset after it is gone never runs.
  resetTimer_ = platform::ui::AnimationClock::current().callAfter(kResetDelay, [this] {
    // Read before reset clears it, as the spring needs the starting point.
    const double from = state_.offset();
    state_.reset();
    if (from != 0.0) springBack(from);
    fadeLabels();
    update();
  });
  update();
}

// Unlike a normal end, this runs no action, however far the thumb was dragged.
void SlideToStop::onDragCancel() {
  const double before = state_.offset();
  state_.dragCancel();
  if (before != 0.0) springBack(before);
  fadeLabels();
  update();
}

void SlideToStop::springBack(double from) {
  springFrom_ = from;
  spring_->stop();
  // Starting from 1 draws the first frame exactly at `from`, so there is no jump when the offset
  // has just become 0.
  spring_->setValue(1.0);
  spring_->reverse();
}

// Called after each change of the offset. Moving right dims the left label and restores the right
// one; at 0 both return to full strength.
void SlideToStop::fadeLabels() {
  const double offset = state_.offset();
  // The label of the side the thumb moves away from dims to 0.4.
  if (offset > 0) leftFade_->forward(); else leftFade_->reverse();
  if (offset < 0) rightFade_->forward(); else rightFade_->reverse();
}

// Paints back to front: caption, track, progress fill, armed hint, side labels, thumb and outline.
// Later layers cover earlier ones, so the order matters.
void SlideToStop::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double W = width();
  const QRectF track = trackRect();

  // Caption.
  painter.setFont(recordingFont(this, kCaptionSize, 500));
  painter.setPen(kGrey);
  painter.drawText(QRectF(0, 0, W, captionHeight()), Qt::AlignHCenter | Qt::AlignVCenter, caption_);

  // Track background.
  QPainterPath trackPath;
  trackPath.addRoundedRect(track, kTrackRadius, kTrackRadius);
  QLinearGradient background(track.topLeft(), track.topRight());
  background.setColorAt(0.0, withOpacity(kRed, 0.16));
  background.setColorAt(0.34, withOpacity(kTile, 0.38));
  background.setColorAt(0.66, withOpacity(kTile, 0.38));
  background.setColorAt(1.0, withOpacity(kGreen, 0.16));
  painter.fillPath(trackPath, background);
  painter.save();
  // The clip gives the rectangular fills the track's rounded corners and keeps the thumb's shadow
  // inside the track.
  painter.setClipPath(trackPath);

  const double offset = state_.offset();
  const double progress = state_.progress(W);
  // The fill grows inwards from the end the thumb is heading for and reaches the middle at full
  // progress: on a 300 px track, progress 0.5 gives 75 px.
  const double fillWidth = W * 0.5 * progress;
  if (offset > 0) {
    const QRectF fill(track.right() - fillWidth, track.top(), fillWidth, track.height());
    QLinearGradient gradient(fill.topLeft(), fill.topRight());
    gradient.setColorAt(0.0, withOpacity(kGreen, 0.0));
    gradient.setColorAt(1.0, withOpacity(kGreen, 0.28));
    painter.fillRect(fill, gradient);
  } else if (offset < 0) {
    const QRectF fill(track.left(), track.top(), fillWidth, track.height());
    QLinearGradient gradient(fill.topLeft(), fill.topRight());
    gradient.setColorAt(0.0, withOpacity(kRed, 0.28));
    gradient.setColorAt(1.0, withOpacity(kRed, 0.0));
    painter.fillRect(fill, gradient);
  }

  const bool leftArmed = state_.leftArmed(W);
  const bool rightArmed = state_.rightArmed(W);
  const QFont hintFont = recordingFont(this, 14, 700);
  if (leftArmed || rightArmed) {
    const QColor color = rightArmed ? kGreen : kRed;
    const QString label = rightArmed ? rightLabel_ : leftLabel_;
    const double textWidth = QFontMetricsF(hintFont).horizontalAdvance(label);
    // Icon, gap and text are centred as one group: a 60 px label makes 84 px, starting 42 px left
    // of the centre.
    const double total = 18 + 6 + textWidth;
    const double left = track.center().x() - total / 2;
    paintSymbol(painter, QRectF(left, track.top(), 18, track.height()), rightArmed ? "check" : "delete", 18, color);
    painter.setFont(hintFont);
    painter.setPen(color);
    painter.drawText(QRectF(left + 24, track.top(), textWidth + 1, track.height()), Qt::AlignVCenter, label);
  }

  // Side labels, each in half of the track.
  const QFont labelFont = recordingFont(this, 13.5, 600);
  const double half = W / 2.0;
  const double inset = 16.0;
  painter.setFont(labelFont);
  {
    // The opacity covers both icon and text: a fade value of 0.5 gives 0.7.
    painter.setOpacity(1.0 - 0.6 * leftFade_->value());
    // The box ends where the centred thumb begins, so a resting thumb does not cover the label.
    const QRectF box(inset, track.top(), half - inset - State::kThumbWidth / 2, track.height());
    paintSymbol(painter, QRectF(box.left(), box.top(), 18, box.height()), "delete", 18, kRed);
    painter.setPen(kRed);
    painter.drawText(box.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     elidedLines(leftLabel_, labelFont, box.width() - 24, 2));
  }
  {
    painter.setOpacity(1.0 - 0.6 * rightFade_->value());
    const QRectF box(half + State::kThumbWidth / 2, track.top(), half - inset - State::kThumbWidth / 2, track.height());
    paintSymbol(painter, QRectF(box.right() - 18, box.top(), 18, box.height()), "check_circle", 18, kGreen);
    painter.setPen(kGreen);
    // The 24 px left free on the right match the 18 px icon plus a 6 px gap, and the same amount
    // is taken off the width for eliding.
    painter.drawText(box.adjusted(0, 0, -24, 0), Qt::AlignRight | Qt::AlignVCenter,
                     elidedLines(rightLabel_, labelFont, box.width() - 24, 2));
  }
  // Without this the right label's dimming would carry over to the thumb.
  painter.setOpacity(1.0);

  // Thumb.
  const QRectF thumb(thumbLeft(), track.center().y() - State::kThumbHeight / 2, State::kThumbWidth, State::kThumbHeight);
  for (int ring = 3; ring >= 1; --ring) {
    // A soft shadow 8 px down, drawn as widening translucent rings.
    QPainterPath shade;
    const double spread = ring * 3.0;
    shade.addRoundedRect(thumb.translated(0, 8).adjusted(-spread, -spread, spread, spread), kThumbRadius + spread,
                         kThumbRadius + spread);
    // Wider rings are fainter: alpha is 15 at 9 px spread, 22 at 6 px and 45 at 3 px. They
    // overlap, so the shadow is darkest near the thumb.
    painter.fillPath(shade, QColor(0, 0, 0, static_cast<int>(0.45 * 255 / (ring * 2.5))));
  }
  QPainterPath thumbPath;
  thumbPath.addRoundedRect(thumb, kThumbRadius, kThumbRadius);
  // Once a release would trigger, the thumb takes the colour and icon of its action; before that
  // it shows the drag handle.
  if (leftArmed || rightArmed) {
    painter.fillPath(thumbPath, leftArmed ? kRed : kGreen);
    paintSymbol(painter, thumb, leftArmed ? "delete" : "check", 18, kInk);
  } else {
    painter.fillPath(thumbPath, kPanel);
    painter.setPen(QPen(withOpacity(Qt::white, 0.14), 1));
    painter.drawPath(thumbPath);
    const double middle = thumb.center().x();
    paintSymbol(painter, QRectF(middle - 30, thumb.top(), 18, thumb.height()), "chevron_left", 18, kGreyBlue);
    paintSymbol(painter, QRectF(middle - 10, thumb.top(), 20, thumb.height()), "drag_indicator", 20, kGreyBlue);
    paintSymbol(painter, QRectF(middle + 12, thumb.top(), 18, thumb.height()), "chevron_right", 18, kGreyBlue);
  }
  // Ends the clip before the outline is drawn, otherwise the outer half of the line would be cut
  // off.
  painter.restore();

  painter.setPen(QPen(withOpacity(Qt::white, 0.08), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(trackPath);
}

}  // namespace orvane::user_data
