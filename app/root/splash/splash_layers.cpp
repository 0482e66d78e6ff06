#include "root/splash/splash_layers.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/cubic_curve.h"
#include "root/splash/splash_vector_images.h"

namespace orvane::root {
namespace {

// The ring's centre in design units: the wedge's apex.
constexpr QPointF kRingCentre{499.29, 562.22};
constexpr double kRingStartAngle = -0.35;  // radians, clockwise on the screen

// Scales `scale` and turns `rotation` radians (clockwise on the screen)
// about the centre of `box`.
void transformAboutCentre(QPainter& painter, const QRectF& box, double scale, double rotation) {
  const QPointF centre = box.center();
  painter.translate(centre);
  painter.rotate(rotation * 180 / std::numbers::pi);
  painter.scale(scale, scale);
  painter.translate(-centre);
}

// Opens a painter on `layer` with the wipe's transform and opacity applied.
void beginWipe(QPainter& painter, const QWidget& layer, const SplashSwooshFrame& wipe) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(std::clamp(wipe.opacity, 0.0, 1.0));
  transformAboutCentre(painter, QRectF(layer.rect()), wipe.scale, wipe.rotation);
}

// The swoosh image through the wipe's clip outline.
void paintSwooshPiece(QPainter& painter, const QRectF& box, const SplashWipeConfig& config) {
  painter.save();
  painter.setClipPath(splashPathAtWidth(config.clipPath(), box.width()), Qt::IntersectClip);
  paintSplashImage(painter, SplashImage::swoosh, box);
  painter.restore();
}

}  // namespace

SplashLayer::SplashLayer(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
}

void SplashLayer::setProgress(double t) {
  const bool changes = changesBetween(t_, t);
  t_ = t;
  if (changes) update();
}

SplashWipeLayer::SplashWipeLayer(SplashWipeConfig config, QWidget* parent) : SplashLayer(parent), config_(config) {}

bool SplashWipeLayer::changesBetween(double shown, double t) const {
  return splashSwooshTransform(shown, config_) != splashSwooshTransform(t, config_);
}

void SplashWipeLayer::paintEvent(QPaintEvent*) {
  const SplashSwooshFrame wipe = frame();
  if (wipe.opacity <= 0) return;
  QPainter painter(this);
  beginWipe(painter, *this, wipe);
  paintSwooshPiece(painter, QRectF(rect()), config_);
}

SplashStemLayer::SplashStemLayer(SplashWipeConfig config, QWidget* parent) : SplashLayer(parent), config_(config) {}

SplashStemLayer::Frame SplashStemLayer::frameAt(double t) const {
  return {.wipe = splashSwooshTransform(t, config_),
          .trim = easedProgress(kSplashEaseInOut, t, 0.5, 0.66)};
}

bool SplashStemLayer::changesBetween(double shown, double t) const { return frameAt(shown) != frameAt(t); }

void SplashStemLayer::paintEvent(QPaintEvent*) {
  const Frame current = frame();
  if (current.wipe.opacity <= 0) return;
  QPainter painter(this);
  beginWipe(painter, *this, current.wipe);
  const QRectF box(rect());
  const double top = stemTop(current.trim) * box.width() / kSplashDesignSize;
  if (top < box.bottom()) {
    painter.save();
    painter.setClipRect(QRectF(box.left(), top, box.width(), box.bottom() - top), Qt::IntersectClip);
    paintSplashImage(painter, SplashImage::blueStem, box);
    painter.restore();
  }
  paintSwooshPiece(painter, box, config_);
}

bool SplashBurstLayer::changesBetween(double shown, double t) const {
  return splashBurstStage(shown) != splashBurstStage(t);
}

void SplashBurstLayer::paintEvent(QPaintEvent*) {
  const std::optional<SplashBurstStage> stage = frame();
  if (!stage || stage->opacity <= 0) return;
  QPainter painter(this);
  painter.setOpacity(std::clamp(stage->opacity, 0.0, 1.0));
  stage->painter.paint(painter, QRectF(rect()));
}

bool SplashFlareLayer::changesBetween(double shown, double t) const {
  return splashFlareStage(shown) != splashFlareStage(t);
}

void SplashFlareLayer::paintEvent(QPaintEvent*) {
  const std::optional<SplashFlarePainter> stage = frame();
  if (!stage) return;
  QPainter painter(this);
  stage->paint(painter, QRectF(rect()));
}

SplashGlobeLayer::Frame SplashGlobeLayer::frameAt(double t) {
  const SplashFrameValues values = splashFrameValues(t);
  return {.scale = values.globeScale, .opacity = values.globeOpacity};
}

bool SplashGlobeLayer::changesBetween(double shown, double t) const { return frameAt(shown) != frameAt(t); }

void SplashGlobeLayer::paintEvent(QPaintEvent*) {
  const Frame current = frame();
  if (current.opacity <= 0 || current.scale <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(std::clamp(current.opacity, 0.0, 1.0));
  transformAboutCentre(painter, QRectF(rect()), current.scale, 0);
  paintSplashImage(painter, SplashImage::globe, QRectF(rect()));
}

std::optional<QPainterPath> SplashRingLayer::wedge(double sweep, double width) {
  if (sweep >= 1) return std::nullopt;
  const double unit = width / kSplashDesignSize;
  const QPointF apex(kRingCentre.x() * unit, kRingCentre.y() * unit);
  const double radius = 3 * width;
  QPainterPath path(apex);
  // Qt's angles turn counter-clockwise on the screen, in degrees.
  path.arcTo(QRectF(apex.x() - radius, apex.y() - radius, 2 * radius, 2 * radius),
             -kRingStartAngle * 180 / std::numbers::pi, -std::max(sweep, 0.0) * 360);
  path.closeSubpath();
  return path;
}

bool SplashRingLayer::changesBetween(double shown, double t) const {
  return splashFrameValues(shown).ringProgress != splashFrameValues(t).ringProgress;
}

void SplashRingLayer::paintEvent(QPaintEvent*) {
  const double sweep = frame();
  if (sweep <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (const std::optional<QPainterPath> clip = wedge(sweep, width())) painter.setClipPath(*clip);
  paintSplashImage(painter, SplashImage::ring, QRectF(rect()));
}

}  // namespace orvane::root
