/*
 * Provides small building blocks for cards: a text for data past an age limit, a value tile, a
 * saved-data badge, and compact icon and refresh buttons. The tile and the badge compute their
 * size hint from the same fonts and offsets they paint with, so a change to one needs the same
 * change in the other. The refresh button wraps either a spinner or a compact icon button, chosen
 * once at construction.
 */
#include "common/widgets/cards/card_elements.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {
int ceilInt(double v) { return static_cast<int>(std::ceil(v)); }
}  // namespace

std::optional<std::string> elapsedTextIfOlder(std::optional<base::DateTime> time, base::Duration threshold,
                                              std::string_view localeName, const base::DateTime& now) {
  if (!time) return std::nullopt;
  const base::Duration age = now.difference(*time);
  // An age equal to the threshold still counts as fresh: with a limit of 10 minutes, data 10
  // minutes old gives none and 11 minutes gives a text. A time after `now` has a negative age and
  // also gives none for any limit of zero or more.
  if (age.inMicroseconds() <= threshold.inMicroseconds()) return std::nullopt;
  return formatCompactDuration(age, localeName);
}

StatTile::StatTile(QString label, QString value, QColor valueColor, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), value_(std::move(value)), valueColor_(std::move(valueColor)) {
  Theme::repaintOnChange(this);
}

QSize StatTile::sizeHint() const {
  const auto& theme = Theme::of(this);
  const QFontMetricsF labelMetrics(theme.font(0.72));
  const QFontMetricsF valueMetrics(theme.font(1.3, 700));
  const double w = std::max(labelMetrics.horizontalAdvance(label_), valueMetrics.horizontalAdvance(value_));
  // 20 is the 10-pixel padding on both sides, 16 the 8 pixels above and below, and 2 the gap
  // between label and value.
  return QSize(ceilInt(w) + 20, ceilInt(labelMetrics.height() + 2 + valueMetrics.height()) + 16);
}

void StatTile::paintEvent(QPaintEvent*) {
  const auto& theme = Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(theme.colors().surfaceAlt);
  painter.drawRoundedRect(QRectF(rect()), 10, 10);
  const QFont labelFont = theme.font(0.72);
  const QFont valueFont = theme.font(1.3, 700);
  // The tile may be laid out narrower than its hint, so both texts are cut with an ellipsis to the
  // width inside the padding.
  const double inner = width() - 20.0;
  const QFontMetricsF labelMetrics(labelFont);
  painter.setFont(labelFont);
  painter.setPen(theme.colors().dimText);
  painter.drawText(QRectF(10, 8, inner, labelMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
                   labelMetrics.elidedText(label_, Qt::ElideRight, inner));
  const QFontMetricsF valueMetrics(valueFont);
  painter.setFont(valueFont);
  painter.setPen(valueColor_);
  painter.drawText(QRectF(10, 8 + labelMetrics.height() + 2, inner, valueMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
                   valueMetrics.elidedText(value_, Qt::ElideRight, inner));
}

SavedDataBadge::SavedDataBadge(base::DateTime dataTime, QWidget* parent) : QWidget(parent), dataTime_(dataTime) {
  Theme::repaintOnChange(this);
}

QString SavedDataBadge::text(const base::DateTime& now) const {
  // Fresh saves still say one minute: "0s old" reads as a fault.
  const base::Duration age =
      std::max(now.difference(dataTime_), base::Duration::minutes(1), [](auto a, auto b) {
        // The larger of the age and one minute is used. Data 20 seconds old compares 20,000,000
        // with 60,000,000 microseconds and shows one minute, as does a data time that lies after
        // `now`.
        return a.inMicroseconds() < b.inMicroseconds();
      });
  const std::string locale = appLocalizationsOf(this)->localeName();
  return viewMessage(this, "card_saved_data", {{"age", formatCompactDuration(age, locale)}});
}

QSize SavedDataBadge::sizeHint() const {
  const QFontMetricsF metrics(Theme::of(this).font(0.72, 500));
  // 16 is the 12-pixel icon and a gap of 4; the other 4 is empty space above the row.
  return QSize(16 + ceilInt(metrics.horizontalAdvance(text())), 4 + ceilInt(std::max(12.0, metrics.height())));
}

void SavedDataBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The row below the top gap, in which icon and text are centred: at a height of 19 it is 15 high
  // and the icon starts at 4 + 1.5 = 5.5.
  const double h = height() - 4;
  platform::ui::paintMaterialIcon(painter, QRectF(0, 4 + (h - 12) / 2, 12, 12), "cloud_off", kAmber, 12);
  painter.setFont(Theme::of(this).font(0.72, 500));
  painter.setPen(kAmber);
  // The text is built again with the current time on each paint, so the age shown is that of the
  // last repaint.
  painter.drawText(QRectF(16, 4, width() - 16, h), Qt::AlignVCenter | Qt::AlignLeft, text());
}

CompactIconButton::CompactIconButton(std::string icon, std::function<void()> onPressed, QString tooltip, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)) {
  setFixedSize(32, 32);
  setCursor(Qt::PointingHandCursor);
  // Without an action nothing is connected, but the button stays enabled; an owner that wants it
  // faint and unpressable has to disable it, as RefreshButton does.
  if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
  if (!tooltip.isEmpty()) setAppTooltip(this, tooltip);
  Theme::repaintOnChange(this);
}

void CompactIconButton::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(colors.dimText, 0.16));
    painter.drawEllipse(QRectF(rect()).center(), 16, 16);
  }
  // A button that cannot be pressed is drawn faint.
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_,
                                  isEnabled() ? colors.dimText : withOpacity(colors.dimText, 0.38), 20);
}

RefreshButton::RefreshButton(std::function<void()> onPressed, bool busy, QWidget* parent)
    : QWidget(parent), busy_(busy) {
  setFixedSize(32, 32);
  if (busy_) {
    auto* spinner = new LoadingSpinner(16, 2, Theme::of(this).colors().dimText, this);
    // There is no layout here, so the spinner is placed by hand: 8 + 16 + 8 fills the 32-pixel
    // box. The button in the other branch fills the box from its default position at the origin.
    spinner->setGeometry(8, 8, 16, 16);
  } else {
    // This must be read before the callback is moved away, since a moved-from std::function may no
    // longer tell whether it held an action.
    const bool enabled = static_cast<bool>(onPressed);
    button_ = new CompactIconButton("refresh", std::move(onPressed), {}, this);
    button_->setEnabled(enabled);
  }
}

void RefreshButton::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // While busy there is no button, so the pointer is null and no tooltip is set.
  if (button_ && button_->toolTip().isEmpty()) setAppTooltip(button_, viewMessage(this, "action_refresh"));
}

}  // namespace orvane::common::widgets
