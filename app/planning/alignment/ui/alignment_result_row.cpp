/*
 * Turns a search hit into two lines of text and paints them as a row with a quality dot and a pin
 * button. The free functions make the colour and the strings from the hit and its context; the
 * row's constructor calls them with the parent as the view for formats and wording, and paintEvent
 * just elides the stored strings. The pin button is a child placed by hand in resizeEvent, so a
 * tap on it runs its own callback and not the row's.
 */
#include "planning/alignment/ui/alignment_result_row.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/format/length_formatters.h"
#include "common/format/view_format_context.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "planning/alignment/ui/spot_color_legend.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kRowHeight = 56;
constexpr int kDot = 14;
constexpr double kRing = 1.5;
constexpr int kPinSize = 32;
constexpr double kSelectedTint = 0.14;

QString degreesText(double degrees) { return QString::number(degrees, 'f', 1) + QStringLiteral("°"); }

}  // namespace

QColor resultQualityColor(const map::AlignmentHit& hit) {
  // Terrain wins over visibility: a blocked hit gets the blocked colour whatever its
  // visibleFraction. resultQualityText makes the same choice first, so the dot and the words
  // agree.
  return hit.clearsTerrain ? alignmentQualityColor(hit.visibleFraction) : alignmentBlockedColor();
}

QString resultTimeLabel(const QObject* view, const map::AlignmentHit& hit,
                        const std::optional<base::DateTime>& searchDay) {
  const common::FormatContext format = common::formatContextOf(view);
  const base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(hit.timeMs);
  QString label = QString::fromStdString(common::formatTimeWithSeconds(format, time));
  if (searchDay) {
    const base::DateTime day = searchDay->toLocal();
    // Compares calendar days, not elapsed hours: for a search day of 3 May, a hit at 00:10 on 4
    // May gets its date put in front, while one at 23:50 on 3 May shows the time alone. Without a
    // search day the date is left out.
    if (day.year() != time.year() || day.month() != time.month() || day.day() != time.day()) {
      label = QString::fromStdString(common::formatMonthDay(format, time)) + QStringLiteral(" ") + label;
    }
  }
  return label;
}

QString resultQualityText(const QObject* view, const map::AlignmentHit& hit) {
  const auto* widget = qobject_cast<const QWidget*>(view);
  if (!hit.clearsTerrain) return alignText(widget, "align_quality_blocked");
  // NaN is caught first because clamp would pass it through and lround has no defined result for
  // it. A fraction of 0.876 reads as 88 percent, 1.2 is held at 100 and NaN reads as 0.
  const double fraction = std::isnan(hit.visibleFraction) ? 0.0 : std::clamp(hit.visibleFraction, 0.0, 1.0);
  return alignText(widget, "align_quality_clear", {{"percent", static_cast<std::int64_t>(std::lround(fraction * 100))}});
}

QString resultBodyText(const QWidget* view, const map::AlignmentHit& hit, const AlignmentResultContext& context) {
  QString word;
  switch (context.target) {
    case map::AlignmentTarget::moon: word = alignText(view, "align_word_moon"); break;
    case map::AlignmentTarget::sun: word = alignText(view, "align_word_sun"); break;
    case map::AlignmentTarget::sky:
    case map::AlignmentTarget::track:
      // A sky object or track is named by the context's label; without one, both fall back to the
      // general sky word.
      word = context.targetLabel ? *context.targetLabel : alignText(view, "align_body_sky");
      break;
  }
  QString text = word + QStringLiteral(" ") + degreesText(hit.apparentAltitude);
  if (context.sunAltitude) {
    text += QStringLiteral(" · ") + alignText(view, "align_word_sun") + QStringLiteral(" ") +
            degreesText(*context.sunAltitude);
  }
  return text;
}

PinCameraButton::PinCameraButton(const QString& tooltip, std::function<void()> onPress, QWidget* parent)
    : QAbstractButton(parent) {
  setToolTip(tooltip);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(kPinSize, kPinSize);
  connect(this, &QAbstractButton::clicked, this, [onPress = std::move(onPress)] {
    // Calling an empty std::function throws, so a button without an action has to be checked for
    // here.
    if (onPress) onPress();
  });
}

QSize PinCameraButton::sizeHint() const { return {kPinSize, kPinSize}; }

void PinCameraButton::paintEvent(QPaintEvent* /*event*/) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.surfaceAlt);
  painter.drawRoundedRect(QRectF(rect()), 8, 8);
  platform::ui::paintMaterialIcon(painter, QRectF(6, 2, 20, 18), "photo_camera", colors.text, 16);
  platform::ui::paintMaterialIcon(painter, QRectF(8, 16, 16, 14), "arrow_downward", colors.accent, 12);
}

AlignmentResultRow::AlignmentResultRow(const map::AlignmentHit& hit, const AlignmentResultContext& context,
                                       bool selected, std::function<void()> onTap, std::function<void()> onPinCamera,
                                       QWidget* parent)
    : QAbstractButton(parent), dot_(resultQualityColor(hit)), selected_(selected) {
  setCursor(Qt::PointingHandCursor);
  title_ = resultTimeLabel(parent, hit, context.searchDay) + QStringLiteral(" · ") +
           QString::fromStdString(common::formatDistanceMeters(hit.distance));
  subtitle_ = resultQualityText(parent, hit) + QStringLiteral(" · ") + resultBodyText(parent, hit, context);
  const QString tooltip = alignText(parent, "tooltip_pin_here", {{"pin", alignText(parent, "pin_label_camera").toStdString()}});
  pin_ = new PinCameraButton(tooltip, std::move(onPinCamera), this);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

QSize AlignmentResultRow::sizeHint() const { return {320, kRowHeight}; }

void AlignmentResultRow::resizeEvent(QResizeEvent* /*event*/) {
  // No layout holds the button. paintEvent reserves the same 12 margin and kPinSize, plus a gap of
  // 8, so the two places change together. In a 320 by 56 row the button sits at x 276, y 12, and
  // the texts run from 46 to 268.
  pin_->move(width() - 12 - kPinSize, (height() - kPinSize) / 2);
}

void AlignmentResultRow::paintEvent(QPaintEvent* /*event*/) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (selected_) painter.fillRect(rect(), platform::ui::withAlpha(colors.accent, kSelectedTint));
  // The pen is centred on the outline, so the ellipse is inset by half the ring on each side: 12.5
  // across plus the 1.5 ring gives the full kDot of 14.
  const QRectF dot(16 + kRing / 2, (height() - kDot) / 2.0 + kRing / 2, kDot - kRing, kDot - kRing);
  painter.setPen(QPen(Qt::white, kRing));
  painter.setBrush(dot_);
  painter.drawEllipse(dot);
  const double left = 16 + kDot + 16;
  const double right = width() - 12 - kPinSize - 8;
  QFont titleFont = theme.font();
  titleFont.setPixelSize(15);
  titleFont.setWeight(selected_ ? QFont::Bold : QFont::Medium);
  painter.setFont(titleFont);
  painter.setPen(colors.text);
  // Measured after the weight is set, as a selected row's bold title is usually wider and has to
  // be elided sooner.
  const QFontMetrics titleMetrics(titleFont);
  painter.drawText(QRectF(left, 9, right - left, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(title_, Qt::ElideRight, static_cast<int>(right - left)));
  QFont subtitleFont = theme.font();
  subtitleFont.setPixelSize(12);
  painter.setFont(subtitleFont);
  painter.setPen(colors.dimText);
  const QFontMetrics subtitleMetrics(subtitleFont);
  painter.drawText(QRectF(left, 30, right - left, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   subtitleMetrics.elidedText(subtitle_, Qt::ElideRight, static_cast<int>(right - left)));
}

}  // namespace orvane::planning
