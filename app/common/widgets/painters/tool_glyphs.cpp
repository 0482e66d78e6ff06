#include "common/widgets/painters/tool_glyphs.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <utility>

#include "common/widgets/painters/core/small_glyph_geometry.h"
#include "platform/ui/material_icons.h"

namespace orvane::common::inline widgets {
namespace {

QRectF toQRect(const PlaneRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// The pin icon view draws its icon at 17/26 of the size it is given.
constexpr double kPinIconShare = 17.0 / 26.0;

void paintRing(QPainter& painter, double size, const QColor& colour) {
  const LandscapeGlyphRing ring = landscapeGlyphRing(size);
  // The border lies inside the ring's box.
  const double half = ring.borderWidth / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, ring.borderWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(toQRect(ring.box).adjusted(half, half, -half, -half));
  painter.restore();
}

class GlyphRing : public QWidget {
 public:
  GlyphRing(int size, const QColor* colour, QWidget* parent) : QWidget(parent), size_(size), colour_(colour) {
    setObjectName(QStringLiteral("alignment-celestial-disc"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(toQRect(landscapeGlyphRing(size).box).toAlignedRect());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.translate(-pos());
    paintRing(painter, size_, *colour_);
  }

 private:
  int size_;
  const QColor* colour_;
};

}  // namespace

void paintLandscapeGlyph(QPainter& painter, double size, const QColor& colour) {
  painter.save();
  painter.setClipRect(QRectF(0, 0, size, size), Qt::IntersectClip);
  platform::ui::paintMaterialIcon(painter, QRectF(0, 0, size, size), "landscape_outlined", colour, size);
  paintRing(painter, size, colour);
  painter.restore();
}

void paintAimSceneGlyph(QPainter& painter, double size, const QColor& colour) {
  painter.save();
  painter.translate(size / 2, size / 2);
  painter.rotate(45);
  platform::ui::paintMaterialIcon(painter, QRectF(-size / 2, -size / 2, size, size), "filter_center_focus", colour,
                                  size);
  painter.restore();
}

void paintCameraHeightGlyph(QPainter& painter, double size, const QColor& colour) {
  const CameraHeightGlyphLayout layout = cameraHeightGlyphLayout(size);
  platform::ui::paintMaterialIcon(painter, toQRect(layout.pinBox), "photo_camera_outlined", colour,
                                  layout.pinIconSize * kPinIconShare);
  platform::ui::paintMaterialIcon(painter, toQRect(layout.heightIconBox), "height", colour,
                                  layout.heightIconBox.width);
}

void paintDroneGlyph(QPainter& painter, double size, const QColor& colour) {
  paintTintedVectorIcon(painter, QRectF(0, 0, size, size), QString::fromUtf8(kDroneIconAsset), colour);
}

void paintTintedVectorIcon(QPainter& painter, const QRectF& box, const QString& assetPath, const QColor& colour) {
  if (box.isEmpty()) return;
  QSvgRenderer renderer(QStringLiteral(":/") + assetPath);
  if (!renderer.isValid()) return;
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  QImage picture((box.size() * ratio).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  {
    QPainter tint(&picture);
    tint.setRenderHint(QPainter::Antialiasing);
    renderer.render(&tint, QRectF(QPointF(0, 0), box.size()));
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(QRectF(QPointF(0, 0), box.size()), colour);
  }
  painter.drawImage(box.topLeft(), picture);
}

ToolGlyph::ToolGlyph(Kind kind, int size, QColor colour, QWidget* parent)
    : QWidget(parent), kind_(kind), colour_(std::move(colour)) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TranslucentBackground);
  if (kind_ == Kind::landscape) ring_ = new GlyphRing(size, &colour_, this);
}

void ToolGlyph::setColour(const QColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
  if (ring_) ring_->update();
}

void ToolGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double size = width();
  switch (kind_) {
    // The ring is the child's to draw.
    case Kind::landscape:
      platform::ui::paintMaterialIcon(painter, QRectF(0, 0, size, size), "landscape_outlined", colour_, size);
      break;
    case Kind::aimScene: paintAimSceneGlyph(painter, size, colour_); break;
    case Kind::cameraHeight: paintCameraHeightGlyph(painter, size, colour_); break;
    case Kind::drone: paintDroneGlyph(painter, size, colour_); break;
  }
}

TintedVectorIcon::TintedVectorIcon(QString assetPath, int size, QColor colour, QWidget* parent)
    : QWidget(parent), assetPath_(std::move(assetPath)), colour_(std::move(colour)) {
  setFixedSize(size, size);
}

void TintedVectorIcon::setColour(const QColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void TintedVectorIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintTintedVectorIcon(painter, QRectF(rect()), assetPath_, colour_);
}

}  // namespace orvane::common::widgets
