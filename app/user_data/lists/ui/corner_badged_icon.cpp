/*
 * Composes two Material icons into one pixmap, painting from back to front. The subclasses' static
 * pictures and paintEvent both end in the same picture function and differ only in where the icon
 * names, colours and pixel ratio come from.
 */
#include "user_data/lists/ui/corner_badged_icon.h"

#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

constexpr double kMain = 21;
constexpr double kCorner = 13;
constexpr double kCutOut = 15;

}  // namespace

QPixmap CornerBadgedIcon::picture(const char* mainIcon, const char* cornerIcon, const QColor& ink,
                                  const QColor& background, double devicePixelRatio) {
  QPixmap pixmap(QSize(kSize, kSize) * devicePixelRatio);
  // Set before the painter opens, so all coordinates below are logical: at ratio 2 the pixmap has
  // 48 × 48 pixels but is still drawn on as 24 × 24.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  platform::ui::paintMaterialIcon(painter, QRectF(0, 0, kMain, kMain), mainIcon, ink, kMain);
  // Painted after the main icon to cover part of it. It uses the background colour, not
  // transparency, so the picture suits only a surface of that colour.
  platform::ui::paintMaterialIcon(painter, QRectF(kSize - kCutOut, kSize - kCutOut, kCutOut, kCutOut), cornerIcon,
                                  background, kCutOut);
  // Centres the small icon in its cut-out: 24 - 15 + (15 - 13) / 2 = 10, so it spans 10 to 23
  // inside 9 to 24.
  const double inset = kSize - kCutOut + (kCutOut - kCorner) / 2;
  platform::ui::paintMaterialIcon(painter, QRectF(inset, inset, kCorner, kCorner), cornerIcon, ink, kCorner);
  return pixmap;
}

CornerBadgedIcon::CornerBadgedIcon(const char* mainIcon, const char* cornerIcon, QWidget* parent)
    : QWidget(parent), mainIcon_(mainIcon), cornerIcon_(cornerIcon) {
  setFixedSize(kSize, kSize);
  platform::ui::Theme::repaintOnChange(this);
}

void CornerBadgedIcon::paintEvent(QPaintEvent*) {
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture(mainIcon_, cornerIcon_, colors.text, colors.background, devicePixelRatioF()));
}

QPixmap OnlineMarkersIcon::picture(const QWidget* context, double devicePixelRatio) {
  const auto& colors = platform::ui::Theme::of(context).colors();
  return CornerBadgedIcon::picture(kMainIcon, kCornerIcon, colors.text, colors.background, devicePixelRatio);
}

QPixmap PlanShotsIcon::picture(const QWidget* context, double devicePixelRatio) {
  const auto& colors = platform::ui::Theme::of(context).colors();
  return CornerBadgedIcon::picture(kMainIcon, kCornerIcon, colors.text, colors.background, devicePixelRatio);
}

}  // namespace orvane::user_data
