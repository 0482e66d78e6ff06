#include "common/widgets/cards/sky_symbol_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/widgets/painters/moon_phase_painter.h"

namespace orvane::common::inline widgets {

namespace {

bool sameSymbol(const SkySymbol& a, const SkySymbol& b) {
  const auto phaseKey = [](const std::optional<MoonPhasePainting>& p) {
    return p ? std::optional(std::tuple(p->phaseAngle, p->brightLimbAngle, p->radiusFactor)) : std::nullopt;
  };
  return a.key == b.key && a.size == b.size && a.opacity == b.opacity && a.rotation == b.rotation &&
         a.sunShadingInnerFraction == b.sunShadingInnerFraction && phaseKey(a.phase) == phaseKey(b.phase) &&
         a.tappable == b.tappable;
}

void paintSun(QPainter& painter, double size, double innerFraction) {
  const QPointF centre(size / 2, size / 2);
  const double radius = size * 0.36;
  // A faint corona, then the disc shaded from a pale centre to its orange limb.
  QRadialGradient corona(centre, size / 2);
  corona.setColorAt(0.6, QColor(255, 196, 80, 90));
  corona.setColorAt(1, QColor(255, 196, 80, 0));
  painter.setBrush(corona);
  painter.drawEllipse(centre, size / 2, size / 2);
  QRadialGradient disc(centre, radius);
  disc.setColorAt(0, QColor::fromRgba(0xFFFFF4D0u));
  disc.setColorAt(innerFraction, QColor::fromRgba(0xFFFFE7A8u));
  disc.setColorAt(1, QColor::fromRgba(0xFFFFB238u));
  painter.setBrush(disc);
  painter.drawEllipse(centre, radius, radius);
}

void paintMoon(QPainter& painter, const SkySymbol& symbol) {
  const double size = symbol.size;
  const double radius = (symbol.phase ? symbol.phase->radiusFactor : 0.475) * size;
  const QPointF centre(size / 2, size / 2);
  QRadialGradient disc(centre - QPointF(radius * 0.25, radius * 0.25), radius * 1.3);
  disc.setColorAt(0, QColor(0xF2, 0xF0, 0xEA));
  disc.setColorAt(1, QColor(0xB9, 0xB6, 0xAE));
  painter.setBrush(disc);
  painter.drawEllipse(centre, radius, radius);
  // A few maria, turned with the picture so that they keep their place on the face.
  painter.save();
  painter.translate(centre);
  painter.rotate(symbol.rotation);
  painter.setBrush(QColor(0x8E, 0x8B, 0x84, 120));
  const struct { double x, y, r; } maria[] = {{-0.25, -0.3, 0.22}, {0.05, -0.15, 0.18}, {0.2, 0.1, 0.16},
                                             {-0.3, 0.15, 0.14}, {0.05, 0.4, 0.1}};
  for (const auto& m : maria) painter.drawEllipse(QPointF(m.x * radius, m.y * radius), m.r * radius, m.r * radius);
  painter.restore();
  if (symbol.phase) {
    MoonPhasePainter{.radiusFactor = symbol.phase->radiusFactor,
                     .phaseAngle = symbol.phase->phaseAngle,
                     .brightLimbAngle = symbol.phase->brightLimbAngle,
                     .shadowColour = toQColor(symbol.phase->shadowColor),
                     .terminatorSoftness = symbol.phase->terminatorSoftness,
                     .adjustShadowAlpha = symbol.phase->shadowAlpha}
        .paint(painter, QSizeF(size, size));
  }
}

void paintCore(QPainter& painter, double size) {
  const QPointF centre(size / 2, size / 2);
  painter.save();
  painter.translate(centre);
  painter.rotate(-28);
  // The band's glow, the bright bulge and the dark lane across it.
  QRadialGradient band(QPointF(0, 0), size / 2);
  band.setColorAt(0, QColor(255, 236, 200, 200));
  band.setColorAt(0.45, QColor(196, 170, 255, 110));
  band.setColorAt(1, QColor(120, 110, 220, 0));
  painter.setBrush(band);
  painter.scale(1, 0.42);
  painter.drawEllipse(QPointF(0, 0), size / 2, size / 2);
  painter.scale(1, 1 / 0.42);
  QRadialGradient bulge(QPointF(0, 0), size * 0.2);
  bulge.setColorAt(0, QColor(255, 250, 235, 255));
  bulge.setColorAt(1, QColor(255, 220, 160, 0));
  painter.setBrush(bulge);
  painter.drawEllipse(QPointF(0, 0), size * 0.2, size * 0.2);
  painter.setBrush(QColor(30, 20, 40, 150));
  painter.drawRoundedRect(QRectF(-size * 0.42, -size * 0.018, size * 0.84, size * 0.036), 2, 2);
  painter.restore();
}

}  // namespace

SkySymbolView::SkySymbolView(SkySymbol symbol, QWidget* parent) : QWidget(parent), symbol_(std::move(symbol)) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void SkySymbolView::setSymbol(SkySymbol symbol) {
  if (sameSymbol(symbol, symbol_)) return;
  const bool resized = symbol.size != symbol_.size;
  symbol_ = std::move(symbol);
  if (resized) updateGeometry();
  update();
}

QSize SkySymbolView::sizeHint() const {
  const int side = static_cast<int>(std::ceil(symbol_.size));
  return {side, side};
}

void SkySymbolView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setOpacity(symbol_.opacity);
  // The symbol is drawn at its own size, centred.
  painter.translate((width() - symbol_.size) / 2, (height() - symbol_.size) / 2);
  if (symbol_.key == "sun") {
    paintSun(painter, symbol_.size, symbol_.sunShadingInnerFraction);
  } else if (symbol_.key == "moon") {
    paintMoon(painter, symbol_);
  } else {
    paintCore(painter, symbol_.size);
  }
}

}  // namespace orvane::common::widgets
