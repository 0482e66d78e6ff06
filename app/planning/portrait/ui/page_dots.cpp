/*
 * Draws a row of page dots and animates the step from one page to the next. A single animation
 * value from 0 to 1 drives both width and colour, blending each dot from its look under the
 * previous index to its look under the current one. Its listener asks for a repaint, and painting
 * reads the value afresh.
 */
#include "planning/portrait/ui/page_dots.h"

#include <QPainter>
#include <algorithm>

#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr double kDotHeight = 5;
constexpr double kDotWidth = 5;
constexpr double kCurrentWidth = 18;
constexpr double kMargin = 3;
constexpr double kCorner = 3;

QColor mix(const QColor& a, const QColor& b, double t) {
  const auto at = [t](double x, double y) { return x + (y - x) * t; };
  return QColor::fromRgbF(static_cast<float>(at(a.redF(), b.redF())), static_cast<float>(at(a.greenF(), b.greenF())),
                          static_cast<float>(at(a.blueF(), b.blueF())), static_cast<float>(at(a.alphaF(), b.alphaF())));
}

}  // namespace

PageDots::PageDots(int count, int current, QWidget* parent)
    : QWidget(parent), count_(count), current_(current), previous_(current) {
  setObjectName(QStringLiteral("pageDots"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Starts at the end of the move, so the first paint shows a settled row.
  change_.setValue(1);
  changing_ = change_.addListener([this] { update(); });
}

void PageDots::setCurrent(int index) {
  index = std::clamp(index, 0, count_ - 1);
  if (index == current_) return;
  // The old index must be kept before it is overwritten, since the blend starts from it. A change
  // during a running move starts again from the last target at full width.
  previous_ = current_;
  current_ = index;
  change_.setValue(0);
  change_.forward();
  update();
}

double PageDots::dotWidth(int index) const {
  const double t = change_.value();
  // At t = 0.5 the dot being left and the one being entered are both 11.5 wide.
  const double was = index == previous_ ? kCurrentWidth : kDotWidth;
  const double is = index == current_ ? kCurrentWidth : kDotWidth;
  return was + (is - was) * t;
}

QSize PageDots::sizeHint() const {
  // One wide dot, the rest narrow, and a margin on both sides of each: 21 dots need 18 + 100 + 126
  // = 244.
  return {static_cast<int>(kCurrentWidth + (count_ - 1) * kDotWidth + count_ * 2 * kMargin),
          static_cast<int>(kDotHeight)};
}

void PageDots::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QColor dim = colors.dimText;
  dim.setAlphaF(0.28f);
  double total = 0;
  // One dot shrinks by what the other grows, so the total holds steady and the row stays centred
  // without shifting during a move.
  for (int i = 0; i < count_; ++i) total += dotWidth(i) + 2 * kMargin;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  double x = (width() - total) / 2;
  const double t = change_.value();
  for (int i = 0; i < count_; ++i) {
    const QColor was = i == previous_ ? colors.accent : dim;
    const QColor is = i == current_ ? colors.accent : dim;
    painter.setBrush(mix(was, is, t));
    const double w = dotWidth(i);
    painter.drawRoundedRect(QRectF(x + kMargin, (height() - kDotHeight) / 2, w, kDotHeight), kCorner, kCorner);
    x += w + 2 * kMargin;
  }
}

}  // namespace orvane::planning
