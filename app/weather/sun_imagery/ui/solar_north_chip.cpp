/*
 * Draws a small arrow turned by the solar disc's position angle, with the angle as text beside it.
 * The constructor computes the angle once and makes the text from it; sizeHint and paintEvent then
 * share the same font and spacing, so the text fits the width asked for. A different moment needs
 * a new chip.
 */
#include "weather/sun_imagery/ui/solar_north_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/sun_imagery/core/solar_disc_geometry.h"

namespace orvane::weather {
namespace {

constexpr double kArrowSize = 14;
constexpr double kGap = 4;

}  // namespace

SolarNorthChip::SolarNorthChip(const base::DateTime& moment, QWidget* parent)
    : QWidget(parent), positionAngle_(solarDiscOrientation(moment).p) {
  setObjectName(QStringLiteral("solarNorthChip"));
  text_ = QString::fromStdString(
      solarNorthText(common::appLocalizationsOf(this)->message("sun_solar_north"), positionAngle_));
}

QFont SolarNorthChip::textFont() const { return platform::ui::Theme::of(this).font(0.72, 600); }

QSize SolarNorthChip::sizeHint() const {
  // The sum is rounded up so the text is not cut: for a text 80.2 wide, 14 + 4 + 80.2 gives 99.
  // The height is at least that of the arrow.
  const QFontMetricsF metrics(textFont());
  return {static_cast<int>(std::ceil(kArrowSize + kGap + metrics.horizontalAdvance(text_))),
          static_cast<int>(std::ceil(std::max(kArrowSize, metrics.height())))};
}

void SolarNorthChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  painter.save();
  // Moves the origin to the arrow's centre, so the rotation turns it in place. QPainter turns
  // clockwise for positive angles, hence the minus below.
  painter.translate(kArrowSize / 2, height() / 2.0);
  painter.rotate(-positionAngle_);  // a positive P turns the arrow to the left
  platform::ui::paintMaterialIcon(painter, QRectF(-kArrowSize / 2, -kArrowSize / 2, kArrowSize, kArrowSize),
                                  "arrow_upward", theme.colors().accent, kArrowSize);
  // Without this the text would be turned along with the arrow.
  painter.restore();
  painter.setFont(textFont());
  painter.setPen(theme.colors().dimText);
  painter.drawText(QRectF(kArrowSize + kGap, 0, width() - kArrowSize - kGap, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text_);
}

SolarNorthChip* buildSolarNorthChip(const base::DateTime& moment, QWidget* parent) {
  return new SolarNorthChip(moment, parent);
}

}  // namespace orvane::weather
