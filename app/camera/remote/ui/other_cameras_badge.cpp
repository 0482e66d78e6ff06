/*
 * Draws a rounded pill with a camera icon and a count, sized to its text. The count is fixed at
 * construction, and forConnectedCameras decides whether a badge is made at all. sizeHint and
 * paintEvent use the same constants and textFont, so a change to one must be matched in the other
 * or the text no longer fits.
 */
#include "camera/remote/ui/other_cameras_badge.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

constexpr double kPaddingX = 7;
constexpr double kPaddingY = 2;
constexpr double kIconSize = 13;
constexpr double kGap = 4;
constexpr double kRadius = 9;

}  // namespace

OtherCamerasBadge::OtherCamerasBadge(int count, QWidget* parent)
    : QWidget(parent), text_(QStringLiteral("+") + QString::number(count)) {
  setObjectName("otherCamerasBadge");
  // Layouts then neither stretch nor squeeze the pill away from its sizeHint.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

OtherCamerasBadge* OtherCamerasBadge::forConnectedCameras(int connectedCameras, QWidget* parent) {
  // The camera on show is not counted: 3 connected give "+2", while 1 or 0 give a null pointer,
  // which the caller must expect.
  const int others = connectedCameras - 1;
  return others > 0 ? new OtherCamerasBadge(others, parent) : nullptr;
}

QFont OtherCamerasBadge::textFont() const {
  QFont font = platform::ui::Theme::of(this).font(1.0, 700);
  font.setPixelSize(12);
  return font;
}

QSize OtherCamerasBadge::sizeHint() const {
  const QFontMetricsF metrics(textFont());
  // The fixed parts add up to 7 + 13 + 4 + 7 = 31, so a text 14.2 px wide gives 45.2, rounded up
  // to 46 so that the last digit is not cut.
  const double width = kPaddingX + kIconSize + kGap + metrics.horizontalAdvance(text_) + kPaddingX;
  const double height = kPaddingY + std::max(kIconSize, metrics.height()) + kPaddingY;
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void OtherCamerasBadge::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill(Qt::white);
  fill.setAlphaF(0.12f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  const QRectF box(rect());
  painter.drawRoundedRect(box, kRadius, kRadius);
  const QRectF icon(kPaddingX, (box.height() - kIconSize) / 2, kIconSize, kIconSize);
  platform::ui::paintMaterialIcon(painter, icon, "photo_camera", colours.dimText, kIconSize);
  painter.setFont(textFont());
  painter.setPen(colours.text);
  // The icon spans x = 7 to 20, so the text starts at 24; its rectangle runs to the pill's edge,
  // with the right padding inside it.
  painter.drawText(QRectF(icon.right() + kGap, 0, box.width() - icon.right() - kGap, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace orvane::camera
