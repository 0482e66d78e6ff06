/*
 * Draws a two-segment switch and reports taps on it. A tap runs from the segment's clicked signal
 * through its onTap to the shared onChange callback, and changes no selection by itself. The
 * highlight moves only when setShowDome is called, which passes opposite values to the two
 * segments. Each segment then animates shown_ between 0 and 1, and painting derives the wash and
 * the ink colour from it.
 */
#include "planning/skyglow/ui/skyglow_view_switch.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

using platform::ui::Theme;

// Equals the segment height plus the row's 2 px margins above and below (29 + 4), so the three
// values must change together.
constexpr int kTrackHeight = 33;
constexpr int kSegmentHeight = 29;
constexpr int kIconSize = 15;
constexpr int kIconGap = 5;
constexpr int kSidePadding = 10;

// Blends each channel linearly: 0.2 to 0.6 at t 0.5 gives 0.4. t must stay within 0 to 1, and the
// result is opaque, since the alpha of both colours is ignored.
QColor mix(QColor from, QColor to, double t) {
  return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * t),
                          static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * t),
                          static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * t));
}

}  // namespace

SkyglowViewSegment::SkyglowViewSegment(std::string icon, QString label, bool selected, std::function<void()> onTap,
                                       QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), selected_(selected), shown_(selected ? 1 : 0) {
  setText(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(kSegmentHeight);
  animation_.setDuration(140);
  QObject::connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    shown_ = value.toDouble();
    update();
  });
  QObject::connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    // Calling an empty std::function throws, so a segment without a callback ignores the tap.
    if (onTap) onTap();
  });
  Theme::repaintOnChange(this);
}

void SkyglowViewSegment::setSelected(bool selected) {
  // Without this return, setting the same value again would restart the animation.
  if (selected == selected_) return;
  selected_ = selected;
  animation_.stop();
  // Starts from what is on screen, so a change of mind midway does not jump: a segment at 0.4
  // fades back from 0.4.
  animation_.setStartValue(shown_);
  // Both ends are doubles because QVariantAnimation interpolates only between values of the same
  // type.
  animation_.setEndValue(selected ? 1.0 : 0.0);
  animation_.start();
}

QSize SkyglowViewSegment::sizeHint() const {
  // Measured at the selected weight in either state, so selecting a segment does not alter its
  // hint. A label 60 px wide gives 20 + 15 + 5 + 60 = 100.
  const QFontMetrics metrics(Theme::of(this).font(0.85, 700));
  return {2 * kSidePadding + kIconSize + kIconGap + metrics.horizontalAdvance(text()), kSegmentHeight};
}

void SkyglowViewSegment::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (shown_ > 0) {
    QColor wash = colors.accent;
    wash.setAlphaF(static_cast<float>(0.18 * shown_));
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  }
  const QColor ink = mix(colors.dimText, colors.accent, shown_);
  // The weight follows selected_ at once, while the colour follows the animation.
  const QFont font = theme.font(0.85, selected_ ? 700 : 600);
  const QFontMetrics metrics(font);
  const int contentWidth = kIconSize + kIconGap + metrics.horizontalAdvance(text());
  // When the content is wider than the segment it starts at the left edge and the label is elided:
  // a width of 60 leaves 60 - 15 - 5 = 40 px for text.
  const double left = std::max(0.0, (width() - contentWidth) / 2.0);
  platform::ui::paintMaterialIcon(painter, QRectF(left, (height() - kIconSize) / 2.0, kIconSize, kIconSize), icon_,
                                  ink, kIconSize);
  painter.setFont(font);
  painter.setPen(ink);
  const QRectF textBox(left + kIconSize + kIconGap, 0, width() - left - kIconSize - kIconGap, height());
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   metrics.elidedText(text(), Qt::ElideRight, static_cast<int>(textBox.width())));
}

SkyglowViewSwitch::SkyglowViewSwitch(bool showDome, std::function<void(bool)> onChange, QWidget* parent)
    : QWidget(parent), showDome_(showDome) {
  setObjectName(QStringLiteral("skyglowViewSwitch"));
  setFixedHeight(kTrackHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(0);
  // Both segments' callbacks share this one copy of onChange through the pointer.
  auto change = std::make_shared<std::function<void(bool)>>(std::move(onChange));
  panorama_ = new SkyglowViewSegment("panorama", common::viewMessage(this, "title_panorama_calculator"), !showDome,
                                     [change] { if (*change) (*change)(false); }, this);
  panorama_->setObjectName(QStringLiteral("skyglowViewPanorama"));
  dome_ = new SkyglowViewSegment("blur_circular", common::viewMessage(this, "text_dome"), showDome,
                                 [change] { if (*change) (*change)(true); }, this);
  dome_->setObjectName(QStringLiteral("skyglowViewDome"));
  row->addWidget(panorama_);
  row->addWidget(dome_);
  Theme::repaintOnChange(this);
}

// Only updates the display and never calls onChange, so the owner can call it from its own change
// handler without a loop.
void SkyglowViewSwitch::setShowDome(bool showDome) {
  showDome_ = showDome;
  panorama_->setSelected(!showDome);
  dome_->setSelected(showDome);
}

void SkyglowViewSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor border = Theme::of(this).colors().border;
  border.setAlphaF(0.22f);
  painter.setPen(QPen(border, 1));
  painter.setBrush(Qt::NoBrush);
  // Half a pixel inward, so the 1 px outline centred on this path lies fully inside the widget.
  const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
}

}  // namespace orvane::planning
