/*
 * Draws the small painted views of the card's content and makes the texts and colours they share.
 * The widgets take their data in the constructor and keep it unchanged; colours and fonts are read
 * from the theme while painting, so a theme change needs only a repaint. Geometry lives in
 * segmentRect() and barRect(), which serve both painting and pointer handling, so what is drawn
 * and what reacts stay in step.
 */
#include "weather/firefall/ui/firefall_body_parts.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"

namespace orvane::weather {
namespace {

constexpr double kSegmentRadius = 8;
constexpr double kBarGap = 3;

std::int64_t percentOf(double fraction) { return std::llround(fraction * 100.0); }

}  // namespace

// Fields are padded to two digits, so 9 and 5 give "09:05"; the casts match the arguments to the
// %lld in the format.
QString formatHourMinute(const base::WallClock& time) {
  return QString::asprintf("%02lld:%02lld", static_cast<long long>(time.hour), static_cast<long long>(time.minute));
}

QString formatMonthDaySlash(const base::WallClock& time) {
  return QString::asprintf("%02lld/%02lld", static_cast<long long>(time.month), static_cast<long long>(time.day));
}

// Both limits are inclusive and the unrounded score is compared: 0.7 is good, while 0.696 is
// caution although a tile writes it as 70%.
QColor scoreColor(const platform::ui::ThemeColors& colors, double score) {
  if (score >= 0.7) return colors.statusGood;
  if (score >= 0.4) return colors.statusCaution;
  return colors.statusBad;
}

std::string_view firefallVerdictLabel(FirefallVerdict verdict) {
  switch (verdict) {
    case FirefallVerdict::good: return "firefall_verdict_good";
    case FirefallVerdict::possible: return "firefall_verdict_possible";
    case FirefallVerdict::poor: return "text_poor";
  }
  // An enum variable can hold a value outside its enumerators; such a value is treated as poor,
  // here and in the colour below.
  return "text_poor";
}

QColor firefallVerdictColor(const platform::ui::ThemeColors& colors, FirefallVerdict verdict) {
  switch (verdict) {
    case FirefallVerdict::good: return colors.statusGood;
    case FirefallVerdict::possible: return colors.statusCaution;
    case FirefallVerdict::poor: return colors.statusBad;
  }
  return colors.statusBad;
}

// Each candidate gets three reasons: alignment and weather for both kinds, plus moonlight for the
// Moon or flow for the Sun. The limits are inclusive, so a geometry score of exactly 0.65 is met.
std::vector<FirefallReason> firefallReasons(const FirefallDay& candidate, const QWidget* context) {
  const bool moon = candidate.kind == FirefallKind::moon;
  std::vector<FirefallReason> reasons;
  reasons.push_back({candidate.geometryScore >= 0.65,
                     common::viewMessage(context, "firefall_reason_alignment",
                                         {{"degrees", QString::number(candidate.azimuthError, 'f', 1).toStdString()}})});
  if (moon) {
    reasons.push_back({candidate.moonIllumination >= 0.65,
                       common::viewMessage(context, "firefall_reason_moon",
                                           {{"percent", percentOf(candidate.moonIllumination)}})});
  }
  if (candidate.weatherKnown) {
    // Cloud cover is already in percent, unlike the fractions above, so it is only rounded: 44.6
    // reads 45. Less is better here, hence the reversed comparison.
    reasons.push_back({candidate.cloudCover <= 45,
                       common::viewMessage(context, "firefall_reason_cloud",
                                           {{"percent", std::int64_t{std::llround(candidate.cloudCover)}}})});
  } else {
    // Pending weather counts as met, so that a day too far ahead is not marked with a cross for
    // something not known yet.
    reasons.push_back({true, common::viewMessage(context, "firefall_reason_weather_pending")});
  }
  if (!moon) {
    // The flow gets the same benefit of the doubt: its score is tested only once the weather is
    // known.
    reasons.push_back({!candidate.weatherKnown || candidate.flowScore >= 0.55,
                       common::viewMessage(context, "firefall_reason_flow")});
  }
  return reasons;
}

FirefallReasonChip::FirefallReasonChip(FirefallReason reason, QWidget* parent)
    : QWidget(parent), reason_(std::move(reason)) {
  setObjectName("firefallReason");
  platform::ui::Theme::repaintOnChange(this);
}

QSize FirefallReasonChip::sizeHint() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QFontMetricsF metrics(theme.font(0.78, 600));
  // Left margin 8, icon 14, gap 5, text, right margin 10: a text 80 pixels wide makes a chip 117
  // wide. paintEvent() places the icon and text with the same numbers, so change them together.
  // Rounding up keeps the text from being cut by a fraction of a pixel.
  return QSize(static_cast<int>(std::ceil(8 + 14 + 5 + metrics.horizontalAdvance(reason_.text) + 10)),
               static_cast<int>(std::ceil(std::max(metrics.height(), 14.0) + 10)));
}

void FirefallReasonChip::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QColor tone = reason_.ok ? theme.colors().statusGood : theme.colors().statusBad;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the one-pixel outline on pixels and keeps it inside the widget,
  // where it would otherwise be blurred and partly clipped.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(platform::ui::withAlpha(tone, 0.55), 1));
  painter.setBrush(platform::ui::withAlpha(tone, 0.12));
  // A radius of half the height makes the ends full half circles at any font size.
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  platform::ui::paintMaterialIcon(painter, QRectF(8, (height() - 14) / 2.0, 14, 14),
                                  reason_.ok ? "check_circle" : "cancel", tone, 14);
  painter.setFont(theme.font(0.78, 600));
  painter.setPen(theme.colors().text);
  painter.drawText(QRectF(8 + 14 + 5, 0, width() - 27.0, height()), Qt::AlignLeft | Qt::AlignVCenter, reason_.text);
}

FirefallKindToggle::FirefallKindToggle(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName("firefallKindToggle");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

bool FirefallKindToggle::isSegmentEnabled(FirefallKind kind) const {
  return kind == FirefallKind::sun ? params_.sunEnabled : params_.moonEnabled;
}

QRectF FirefallKindToggle::segmentRect(FirefallKind kind) const {
  const double half = width() / 2.0;
  // The second segment takes what the first leaves, so together they cover the width without a
  // gap: 241 pixels split into 120.5 and 120.5.
  return kind == FirefallKind::sun ? QRectF(0, 0, half, height()) : QRectF(half, 0, width() - half, height());
}

QSize FirefallKindToggle::sizeHint() const {
  const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.9, 600));
  // The width is only a preference, since the horizontal policy lets the layout stretch the
  // toggle; the height follows the font, so a 20-pixel line gives 36.
  return QSize(240, static_cast<int>(std::ceil(metrics.height() + 16)));
}

void FirefallKindToggle::paintEvent(QPaintEvent*) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  painter.drawRoundedRect(frame, kSegmentRadius, kSegmentRadius);
  const QFont font = theme.font(0.9, 600);
  const QFontMetricsF metrics(font);
  for (const FirefallKind kind : {FirefallKind::sun, FirefallKind::moon}) {
    // The fill is inset by 3 pixels so the frame stays visible around it, and its radius is 2
    // smaller to follow the frame's curve.
    const QRectF segment = segmentRect(kind).adjusted(3, 3, -3, -3);
    const bool selected = kind == params_.selected;
    if (selected) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colors.accent);
      painter.drawRoundedRect(segment, kSegmentRadius - 2, kSegmentRadius - 2);
    }
    QColor ink = selected ? colors.accentInk : colors.text;
    // Dimming works on the ink already chosen, so a segment that is selected but has no candidates
    // keeps its fill and fades only its icon and label.
    if (!isSegmentEnabled(kind)) ink = platform::ui::withAlpha(ink, 0.38);
    const QString label = common::viewMessage(this, kind == FirefallKind::sun ? "body_sun" : "firefall_moon_mode");
    const double textWidth = metrics.horizontalAdvance(label);
    // Icon 18, gap 6 and text are centred as one block: with a 60-pixel label the block is 84 wide
    // and starts 42 left of the segment's centre. The label then starts 24 further on, with one
    // spare pixel against clipping.
    const double contentWidth = 18 + 6 + textWidth;
    const double left = segment.center().x() - contentWidth / 2;
    platform::ui::paintMaterialIcon(painter, QRectF(left, segment.center().y() - 9, 18, 18),
                                    kind == FirefallKind::sun ? "wb_sunny" : "nights_stay", ink, 18);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(left + 24, segment.top(), textWidth + 1, segment.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
  }
}

void FirefallKindToggle::mouseReleaseEvent(QMouseEvent* event) {
  // The whole segment reacts, including the inset around the fill. QRectF::contains() counts edges
  // as inside, so a release exactly on the shared border goes to the Sun, which is tested first; a
  // release outside both does nothing.
  for (const FirefallKind kind : {FirefallKind::sun, FirefallKind::moon}) {
    if (!segmentRect(kind).contains(event->position())) continue;
    if (isSegmentEnabled(kind) && params_.onSelect) params_.onSelect(kind);
    return;
  }
}

FirefallCandidateStrip::FirefallCandidateStrip(std::vector<FirefallDay> candidates, QWidget* parent)
    : QWidget(parent), candidates_(std::move(candidates)) {
  setObjectName("firefallCandidateStrip");
  // The cut keeps the front of the list, so the caller's order decides which candidates remain.
  if (candidates_.size() > kMaxBars) candidates_.resize(kMaxBars);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

std::size_t FirefallCandidateStrip::barCount() const { return candidates_.size(); }

// The index must be below barCount(); it is not checked, and with an empty strip there is no valid
// one. For 12 bars in 400 pixels each is (400 - 33) / 12, about 30.6 wide. A score of 0.5 gives a
// height of 27, and the top lies at 42 - 27 = 15, so the bars share a bottom line. The minimum of
// 1 keeps bars from getting a zero or negative width in a very narrow strip.
QRectF FirefallCandidateStrip::barRect(std::size_t index) const {
  const double count = static_cast<double>(candidates_.size());
  const double barWidth = std::max((width() - kBarGap * (count - 1)) / count, 1.0);
  // Clamping holds the height between 14 and 40, inside the row, even for a score outside 0 to 1.
  const double barHeight = 14 + 26 * std::clamp(candidates_[index].score, 0.0, 1.0);
  return QRectF(static_cast<double>(index) * (barWidth + kBarGap), kHeight - barHeight, barWidth, barHeight);
}

QColor FirefallCandidateStrip::barColor(std::size_t index) const {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const FirefallDay& candidate = candidates_[index];
  const QColor tone = candidate.weatherKnown ? firefallVerdictColor(colors, firefallVerdictFor(candidate.score))
                                             : colors.statusCaution;
  return platform::ui::withAlpha(tone, 0.9);
}

QString FirefallCandidateStrip::barTooltip(std::size_t index) const {
  return formatMonthDaySlash(candidates_[index].time);
}

QSize FirefallCandidateStrip::sizeHint() const {
  return QSize(candidates_.empty() ? 0 : 240, candidates_.empty() ? 0 : kHeight);
}

void FirefallCandidateStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    painter.setBrush(barColor(i));
    painter.drawRoundedRect(barRect(i), 4, 4);
  }
}

bool FirefallCandidateStrip::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      const QRectF bar = barRect(i);
      // Only the horizontal position counts, so the space above a low bar shows its date too.
      if (help->pos().x() >= bar.left() && help->pos().x() <= bar.right()) {
        QToolTip::showText(help->globalPos(), barTooltip(i), this);
        return true;
      }
    }
    // Between two bars no date applies: a tooltip still showing from a neighbour is taken down,
    // and the ignored event tells Qt that none was shown.
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

}  // namespace orvane::weather
