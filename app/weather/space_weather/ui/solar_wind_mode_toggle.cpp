/*
 * Draws a two-segment switch whose current mode is set from outside. A tap reports the wanted mode
 * through the callback and leaves mode_ alone; the owner answers with setMode, which changes the
 * labels at once and starts the tint's slide. Painting and hit testing both take their geometry
 * from segmentRect, so what is drawn and what can be tapped stay the same.
 */
#include "weather/space_weather/ui/solar_wind_mode_toggle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

constexpr int kPadding = 3;
constexpr int kSegmentPaddingX = 12;
constexpr int kHeight = 33;
// The tint sits kPadding inside the box and is drawn with radius 12 - 3 = 9, so its corners run
// parallel to the box's.
constexpr double kRadius = 12;
constexpr double kLabelSize = 0.85;

}  // namespace

SolarWindModeToggle::SolarWindModeToggle(QString observedLabel, QString propagatedLabel, SolarWindMode mode,
                                         std::function<void(SolarWindMode)> onSelect, QWidget* parent)
    : QWidget(parent),
      observedLabel_(std::move(observedLabel)),
      propagatedLabel_(std::move(propagatedLabel)),
      mode_(mode),
      onSelect_(std::move(onSelect)),
      slide_({.duration = std::chrono::milliseconds(140), .curve = platform::ui::curves::easeOut}) {
  setObjectName("solarWindModeToggle");
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Puts the tint at its end position without a slide, before the listener is attached. The
  // listener's handle is declared after slide_ and so is destroyed before it.
  slide_.setValue(mode == SolarWindMode::propagated ? 1 : 0);
  slideListener_ = slide_.addListener([this] { update(); });
  platform::ui::Theme::repaintOnChange(this);
}

// An unchanged mode returns early, so the owner may call this on each rebuild without disturbing a
// running slide. It does not call onSelect_, so there is no loop back to the owner.
void SolarWindModeToggle::setMode(SolarWindMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  if (mode == SolarWindMode::propagated) {
    slide_.forward();
  } else {
    slide_.reverse();
  }
  update();
}

// Both labels are measured at the bold weight, so the width stays the same whichever one is
// current. Labels 60 and 80 wide give segments of 80 + 24 = 104 and a toggle of 2 * 104 + 6 = 214.
QSize SolarWindModeToggle::sizeHint() const {
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(kLabelSize, 700));
  const int segment = std::max(metrics.horizontalAdvance(observedLabel_), metrics.horizontalAdvance(propagatedLabel_)) +
                      2 * kSegmentPaddingX;
  return {2 * segment + 2 * kPadding, kHeight};
}

// The second segment takes the odd pixel. At width 215 the inner width is 209: observed covers 104
// from x 3, propagated 105 from x 107, ending 3 before the edge.
QRect SolarWindModeToggle::segmentRect(SolarWindMode mode) const {
  const int inner = width() - 2 * kPadding;
  const int half = inner / 2;
  const int x = kPadding + (mode == SolarWindMode::propagated ? half : 0);
  return {x, kPadding, mode == SolarWindMode::propagated ? inner - half : half, height() - 2 * kPadding};
}

void SolarWindModeToggle::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(colors.border, 0.22));
  painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);

  const QRectF from = segmentRect(SolarWindMode::observed);
  const QRectF to = segmentRect(SolarWindMode::propagated);
  // Halfway between segments at x 3 and x 107 the tint stands at x 55. The width is interpolated
  // too, as the segments may differ by a pixel.
  const double t = slide_.value();
  const QRectF tint(platform::ui::Animation::lerp(from.x(), to.x(), t), from.y(),
                    platform::ui::Animation::lerp(from.width(), to.width(), t), from.height());
  painter.setBrush(platform::ui::withAlpha(colors.accent, 0.18));
  painter.drawRoundedRect(tint, kRadius - kPadding, kRadius - kPadding);

  for (const SolarWindMode mode : {SolarWindMode::observed, SolarWindMode::propagated}) {
    const bool current = mode == mode_;
    painter.setFont(theme.font(kLabelSize, current ? 700 : 600));
    painter.setPen(current ? colors.accent : colors.dimText);
    painter.drawText(segmentRect(mode), Qt::AlignCenter,
                     mode == SolarWindMode::observed ? observedLabel_ : propagatedLabel_);
  }
}

// The point of release decides. The padding and the current segment do nothing, and the segments
// do not overlap, so one release hits at most one of them.
void SolarWindModeToggle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  for (const SolarWindMode mode : {SolarWindMode::observed, SolarWindMode::propagated}) {
    if (!segmentRect(mode).contains(at) || mode == mode_) continue;
    if (onSelect_) onSelect_(mode);
  }
}

}  // namespace orvane::weather
