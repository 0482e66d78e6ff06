#include "map/overlays/map_chrome/ui/map_compass_button.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "map/overlays/map_chrome/core/map_chrome_rules.h"

namespace orvane::map {
namespace {

constexpr double kRad = std::numbers::pi / 180.0;

}  // namespace

void CompassGlyphPainter::paint(QPainter& painter, QPointF centre, double bearingDegrees, double tiltDegrees) const {
  // Perspective, then the tilt about x, then minus the bearing about z, as
  // one projective transform of the glyph's plane.
  const double t = tiltDegrees * kRad;
  const double b = -bearingDegrees * kRad;
  const double cb = std::cos(b), sb = std::sin(b), ct = std::cos(t), st = std::sin(t);
  // Row vectors: x' = m11 x + m21 y + dx; the perspective entry scales w by y.
  const QTransform transform(cb, sb * ct, sb * st * 0.0015, -sb, cb * ct, cb * st * 0.0015, 0, 0, 1);
  painter.save();
  painter.translate(centre);
  painter.setTransform(transform, true);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath north;
  north.moveTo(0, -10);
  north.lineTo(4, 0);
  north.lineTo(-4, 0);
  north.closeSubpath();
  QPainterPath south;
  south.moveTo(0, 10);
  south.lineTo(4, 0);
  south.lineTo(-4, 0);
  south.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour_);
  painter.drawPath(north);
  painter.setPen(QPen(colour_, 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(south);
  painter.restore();
}

MapCompassButton::MapCompassButton(QWidget* parent, HomeMapCamera& camera)
    : QAbstractButton(parent), camera_(camera) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(42, 42);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (MapEngineView* view = camera_.attachedMapView()) view->resetCameraOrientation();
  });
  orientationListener_ = camera_.cameraOrientationChanges().addListener([this] { follow(); });
  follow();
}

bool MapCompassButton::event(QEvent* event) {
  // The text is looked up when it is shown, under the localisation of the
  // page the button stands on by then.
  if (event->type() == QEvent::ToolTip) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTipText(), this);
    return true;
  }
  return QAbstractButton::event(event);
}

QString MapCompassButton::toolTipText() const { return common::viewMessage(this, "hmap_north_up"); }

void MapCompassButton::follow() {
  const auto orientation = camera_.cameraOrientation().value();
  setVisible(mapIsTurned(orientation.bearing, orientation.tilt));
  update();
}

void MapCompassButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor text = common::settings::toQColor(common::settings::currentPalette().text);
  if (isDown() || underMouse()) {
    QColor highlight = text;
    highlight.setAlphaF(0.1f);
    p.setPen(Qt::NoPen);
    p.setBrush(highlight);
    p.drawEllipse(rect());
  }
  const auto orientation = camera_.cameraOrientation().value();
  CompassGlyphPainter(text).paint(p, QRectF(rect()).center(), orientation.bearing, orientation.tilt);
}

}  // namespace orvane::map
