/*
 * Paints a list row of fixed height by hand, with the thumbnail as its one child widget. The texts
 * and the selected flag are set at construction, and paintEvent places them afresh from the
 * current width, so resizing needs no extra work. The selected flag decides the tint, the check
 * mark and the space kept free for the mark.
 */
#include "planning/alignment/ui/sky_object_row.h"

#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {
constexpr int kRowHeight = 56;
constexpr int kInset = 16;
constexpr double kSelectedTint = 0.14;
}  // namespace

SkyObjectRow::SkyObjectRow(const map::SkyObjectEntry& entry, const QString& title,
                           std::optional<QString> magnitudeText, bool selected, std::optional<StarColourRecord> star,
                           std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), magnitude_(std::move(magnitudeText)), selected_(selected) {
  setObjectName(QStringLiteral("skyObjectRow"));
  setText(title);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(kRowHeight);
  thumbnail_ = new SkyObjectThumbnail(entry, star, this);
  // Centres the thumbnail vertically: (56 - 36) / 2 = 10 px from the top.
  thumbnail_->move(kInset, (kRowHeight - SkyObjectThumbnail::kSize) / 2);
  // Mouse events over the thumbnail go straight to the row, so the whole row acts as one button.
  thumbnail_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

QSize SkyObjectRow::sizeHint() const { return {320, kRowHeight}; }

void SkyObjectRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colours = theme.colors();
  if (selected_) painter.fillRect(rect(), platform::ui::withAlpha(colours.accent, kSelectedTint));
  // Drawn over the selection tint; both are translucent, so a pressed selected row shows the two
  // together.
  if (isDown()) painter.fillRect(rect(), platform::ui::withAlpha(colours.text, 0.06));
  const int left = kInset + SkyObjectThumbnail::kSize + 16;
  // A selected row gives up 28 px for the 22 px mark and a gap of 6. In a row 320 wide the text
  // runs from 68 to 304, or to 276 when selected.
  const int right = width() - kInset - (selected_ ? 28 : 0);
  const QFont titleFont = theme.font(1.0, 500);
  const QFont smallFont = theme.font(0.8);
  const QFontMetrics titleMetrics(titleFont);
  const int titleHeight = titleMetrics.height();
  // Counts as 0 without a magnitude, so the title alone is centred. With line heights of 20 and 16
  // the block starts at 10; with the title alone it starts at 18.
  const int smallHeight = magnitude_ ? QFontMetrics(smallFont).height() : 0;
  int y = (height() - titleHeight - smallHeight) / 2;
  painter.setFont(titleFont);
  painter.setPen(colours.text);
  painter.drawText(QRect(left, y, right - left, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(text(), Qt::ElideRight, right - left));
  y += titleHeight;
  if (magnitude_) {
    painter.setFont(smallFont);
    painter.setPen(colours.dimText);
    painter.drawText(QRect(left, y, right - left, smallHeight), Qt::AlignLeft | Qt::AlignVCenter, *magnitude_);
  }
  if (selected_) {
    platform::ui::paintMaterialIcon(painter, QRectF(width() - kInset - 22, (height() - 22) / 2.0, 22, 22), "check",
                                    colours.accent, 22);
  }
}

}  // namespace orvane::planning
