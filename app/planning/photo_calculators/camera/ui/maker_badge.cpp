/*
 * Draws a maker's initial on a coloured disc, as a widget or into another widget's painter. The
 * fill comes from a small table or the caller's fallback, and its luminance then decides between a
 * white and a black letter.
 */
#include "planning/photo_calculators/camera/ui/maker_badge.h"

#include <QPainter>
#include <cmath>
#include <utility>

#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

struct MakerColor {
  const char* maker;
  QRgb color;
};

constexpr MakerColor kMakerColors[] = {
    {"Sony", 0xF4511E},      {"Nikon", 0xFFD600},     {"Canon", 0xC8102E},   {"Fujifilm", 0x00A651},
    {"Panasonic", 0x0032A0}, {"OM System", 0x00629B}, {"Olympus", 0x00629B},
};

// One sRGB channel (0..1) in linear light.
double linearChannel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

}  // namespace

QColor makerBadgeColor(const std::string& maker, const QColor& fallback) {
  for (const MakerColor& entry : kMakerColors) {
    // This constructor ignores the alpha byte, so the six-digit table entries come out opaque.
    if (maker == entry.maker) return QColor(entry.color);
  }
  return fallback;
}

bool isDarkBadgeColor(const QColor& color) {
  const double luminance = 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF()) +
                           0.0722 * linearChannel(color.blueF());
  const double lifted = luminance + 0.05;
  // The limit amounts to a luminance of about 0.337. Pure red has 0.2126, giving 0.069 and a white
  // letter; the yellow 0xFFD600 has about 0.69, giving 0.55 and a black one.
  return lifted * lifted <= 0.15;
}

QString makerBadgeLetter(const std::string& maker) {
  const QString text = QString::fromStdString(maker);
  return text.isEmpty() ? QStringLiteral("?") : text.left(1).toUpper();
}

void paintMakerBadge(QPainter& painter, const QRectF& box, const std::string& maker, const QColor& fallback) {
  const QColor fill = makerBadgeColor(maker, fallback);
  // Saving and restoring returns the caller's pen, brush, font and hints unchanged.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(box);
  QFont font = painter.font();
  // The pixel size replaces the caller's font size; only its family and other traits carry over.
  font.setPixelSize(11);
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  painter.setPen(isDarkBadgeColor(fill) ? Qt::white : Qt::black);
  painter.drawText(box, Qt::AlignCenter, makerBadgeLetter(maker));
  painter.restore();
}

MakerBadge::MakerBadge(std::string maker, QWidget* parent) : QWidget(parent), maker_(std::move(maker)) {
  setObjectName(QStringLiteral("makerBadge"));
  setFixedSize(kSize, kSize);
  platform::ui::Theme::repaintOnChange(this);
}

void MakerBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(platform::ui::Theme::of(this).font(1.0));
  paintMakerBadge(painter, QRectF(rect()), maker_, platform::ui::Theme::of(this).colors().dimText);
}

}  // namespace orvane::planning
