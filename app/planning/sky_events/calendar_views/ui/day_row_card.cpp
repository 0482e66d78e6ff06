/*
 * Draws one event card and measures its own height from the width it is given, so a wrapping title
 * makes it taller. Measuring and painting share textWidthFor and titleHeightFor, and must keep the
 * same fonts and gaps or text would be cut off. Press, hover and tint changes alter the target
 * background, towards which a short fade runs from the colour then on screen. The highlight border
 * is worked out at each paint from the distance between the row's time and the highlight time.
 */
#include "planning/sky_events/calendar_views/ui/day_row_card.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainterPath>
#include <cmath>

#include "planning/sky_events/calendar_views/core/day_row_card_style.h"
#include "planning/sky_events/calendar_views/ui/calendar_text_style.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using namespace std::chrono_literals;

namespace {
constexpr double kPaddingX = 12;
constexpr double kPaddingY = 10;
constexpr double kGap = 12;

std::uint32_t argbOf(const QColor& c) { return c.rgba(); }
QColor colourOf(std::uint32_t argb) { return QColor::fromRgba(argb); }

// Blends from a at t 0 towards b at t 1.
QColor mix(const QColor& a, const QColor& b, double t) {
  return colourOf(cardLerp(argbOf(a), argbOf(b), t));
}

// A title wraps at word ends onto as many lines as it needs.
constexpr int kTitleFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}  // namespace

// The colours that depend on theme, tint and pointer state, worked out afresh on each call of
// colours().
struct DayRowCard::Colours {
  QColor background;
  QColor subtitle;
  QColor ink;
};

DayRowCard::DayRowCard(DayRowCardContent content, base::WallClock highlightTime, QColor accent,
                       std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      content_(std::move(content)),
      highlightTime_(highlightTime),
      accent_(std::move(accent)),
      onTap_(std::move(onTap)),
      backgroundFade_({200ms, platform::ui::curves::easeInOut}) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Makes layouts ask heightForWidth, without which a wrapped title would get the height of the
  // size hint.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // The starting colour is set directly, so a new card appears without a fade.
  shownBackground_ = colours().background;
  fadeListener_ = backgroundFade_.addListener([this] {
    shownBackground_ = mix(fromBackground_, toBackground_, backgroundFade_.value());
    update();
  });
  platform::ui::Theme::repaintOnChange(this, [this] {
    // A running fade would mix colours of the old theme, so it is stopped and the new colour is
    // taken at once. The geometry is refreshed too, as the text may measure differently.
    backgroundFade_.stop();
    shownBackground_ = colours().background;
    updateGeometry();
    update();
  });
}

DayRowCard::~DayRowCard() = default;

void DayRowCard::setContent(DayRowCardContent content) {
  content_ = std::move(content);
  // Runs after the content is stored, because the target colour depends on its tint.
  startBackgroundAnimation();
  updateGeometry();
  update();
}

void DayRowCard::setHighlightTime(base::WallClock highlightTime) {
  highlightTime_ = highlightTime;
  update();
}

double DayRowCard::highlightOpacity() const {
  // Both times go from microseconds to milliseconds before they are compared.
  return highlightStrength(content_.rowTime.asUtcMicroseconds() / 1000, highlightTime_.asUtcMicroseconds() / 1000);
}

DayRowCard::Colours DayRowCard::colours() const {
  const auto& theme = platform::ui::Theme::of(this).colors();
  std::optional<std::uint32_t> tint;
  if (content_.tint) tint = argbOf(*content_.tint);
  const DayRowCardColours c = dayRowCardColours(argbOf(theme.surface), argbOf(theme.text), argbOf(theme.dimText), tint);
  Colours result{colourOf(c.background), colourOf(c.subtitle), colourOf(c.ink)};
  // Pressing or hovering deepens the card a little, as an ink response would.
  if (pressed_) {
    result.background = mix(result.background, theme.text, 0.12);
  } else if (hovered_) {
    result.background = mix(result.background, theme.text, 0.05);
  }
  return result;
}

QColor DayRowCard::background() const { return backgroundFade_.isAnimating() ? toBackground_ : shownBackground_; }
QColor DayRowCard::subtitleColour() const { return colours().subtitle; }
QColor DayRowCard::inkColour() const { return colours().ink; }

void DayRowCard::startBackgroundAnimation() {
  const QColor target = colours().background;
  // Compares with the colour the card is heading for, so an unchanged target does not restart a
  // running fade.
  if (target == (backgroundFade_.isAnimating() ? toBackground_ : shownBackground_)) return;
  // Starts from the colour on screen, so a pointer leaving halfway through a hover fade causes no
  // jump. Both ends are set before the value, since the listener mixes them.
  fromBackground_ = shownBackground_;
  toBackground_ = target;
  backgroundFade_.setValue(0.0);
  backgroundFade_.forward();
}

double DayRowCard::textWidthFor(double width) const {
  const QFontMetricsF timeMetrics(calendarFont(this, 1.0, 600));
  const double timeLeft = width - kPaddingX - timeMetrics.horizontalAdvance(content_.timeText);
  // Subtracts the time text on the right and the badge on the left with their gaps. A 320 wide
  // card with a 40 wide time leaves 320 - 12 - 40 - 12 - 58 = 198; a card too narrow gives 0.
  return std::max(0.0, timeLeft - kGap - (kPaddingX + kBadgeSize + kGap));
}

double DayRowCard::titleHeightFor(double textWidth) const {
  const QFontMetricsF title(calendarFont(this, 1.15, 600));
  // Without room for text the title counts as one line. Otherwise it is measured in a box so tall
  // that only the width limits it.
  if (textWidth <= 0) return title.height();
  return std::max(title.height(), title.boundingRect(QRectF(0, 0, textWidth, 1e6), kTitleFlags, content_.title).height());
}

int DayRowCard::heightForWidth(int width) const {
  const QFontMetricsF subtitle(calendarFont(this, 0.85));
  double textHeight = titleHeightFor(textWidthFor(width));
  if (!content_.subtitle.isEmpty()) textHeight += 2 + subtitle.height();
  // The badge sets the least height: a 20 high title alone gives 34 + 20 = 54, while a 44 high
  // title with a 16 high subtitle gives 62 + 20 = 82.
  return static_cast<int>(std::ceil(std::max(kBadgeSize, textHeight) + 2 * kPaddingY));
}

QSize DayRowCard::sizeHint() const { return {320, heightForWidth(320)}; }

QSize DayRowCard::minimumSizeHint() const { return {160, heightForWidth(160)}; }

void DayRowCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const auto& theme = platform::ui::Theme::of(this).colors();
  const Colours c = colours();
  // The pen is centred on the path, so the card is drawn in by half the border, 0.75 on each side,
  // to keep the whole stroke inside the widget.
  const QRectF card = QRectF(rect()).adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
  QPainterPath shape;
  shape.addRoundedRect(card, kCornerRadius, kCornerRadius);
  painter.fillPath(shape, backgroundFade_.isAnimating() ? shownBackground_ : c.background);
  const double strength = highlightOpacity();
  if (strength > 0) {
    // The strength scales the accent's own alpha, so a translucent accent stays translucent at
    // full strength.
    painter.setPen(QPen(platform::ui::withAlpha(accent_, strength * accent_.alphaF()), kBorderWidth));
    painter.drawPath(shape);
  }

  // Badge.
  const bool tinted = content_.tint.has_value();
  const QColor badgeColour = tinted ? c.ink : content_.rowColour;
  const QRectF badge(kPaddingX, (height() - kBadgeSize) / 2.0, kBadgeSize, kBadgeSize);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(badgeColour, 0.16));
  painter.drawRoundedRect(badge, kBadgeRadius, kBadgeRadius);
  if (content_.icon) content_.icon(painter, badge, badgeColour, content_.iconSize);

  // Time on the right.
  const QFont timeFont = calendarFont(this, 1.0, 600);
  const QFontMetricsF timeMetrics(timeFont);
  const double timeWidth = timeMetrics.horizontalAdvance(content_.timeText);
  const double timeLeft = width() - kPaddingX - timeWidth;
  painter.setFont(timeFont);
  painter.setPen(accent_);
  // The point is the text's baseline. With height 50, ascent 12 and descent 4 it lies at 29, so
  // the text spans 17 to 33, centred on 25.
  painter.drawText(QPointF(timeLeft, height() / 2.0 + (timeMetrics.ascent() - timeMetrics.descent()) / 2.0),
                   content_.timeText);

  // Title and subtitle between them.
  const double textLeft = badge.right() + kGap;
  const double textWidth = textWidthFor(width());
  const QFont titleFont = calendarFont(this, 1.15, 600);
  const QFont subtitleFont = calendarFont(this, 0.85);
  const QFontMetricsF subtitleMetrics(subtitleFont);
  const bool hasSubtitle = !content_.subtitle.isEmpty();
  const double titleHeight = titleHeightFor(textWidth);
  const double block = titleHeight + (hasSubtitle ? 2 + subtitleMetrics.height() : 0.0);
  double y = (height() - block) / 2.0;
  painter.setFont(titleFont);
  painter.setPen(tinted ? c.ink : theme.text);
  painter.drawText(QRectF(textLeft, y, textWidth, titleHeight), kTitleFlags, content_.title);
  if (hasSubtitle) {
    y += titleHeight + 2;
    painter.setFont(subtitleFont);
    painter.setPen(c.subtitle);
    // Unlike the title, the subtitle stays on one line and is cut with an ellipsis, so its height
    // never depends on the width.
    painter.drawText(QPointF(textLeft, y + subtitleMetrics.ascent()),
                     subtitleMetrics.elidedText(content_.subtitle, Qt::ElideRight, textWidth));
  }
}

void DayRowCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  startBackgroundAnimation();
}

void DayRowCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool wasPressed = pressed_;
  // The press ends before the tap handler runs, and the handler comes last, when the card's own
  // state is settled.
  pressed_ = false;
  startBackgroundAnimation();
  // Only a release inside the rounded card counts, like an ink response clipped to it.
  QPainterPath shape;
  // With radius 16, a release at (1, 1) is about 21 from the corner's centre at (16, 16) and so
  // does not count.
  shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  if (wasPressed && shape.contains(event->position()) && onTap_) onTap_();
}

void DayRowCard::enterEvent(QEnterEvent*) {
  hovered_ = true;
  startBackgroundAnimation();
}

void DayRowCard::leaveEvent(QEvent*) {
  hovered_ = false;
  startBackgroundAnimation();
}

}  // namespace orvane::planning
