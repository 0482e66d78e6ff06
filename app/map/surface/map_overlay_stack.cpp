#include "map/surface/map_overlay_stack.h"

#include <QPainter>
#include <algorithm>

namespace orvane::map {

MapOverlayStack::MapOverlayStack(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  setAttribute(Qt::WA_NoSystemBackground, true);
  setFocusPolicy(Qt::NoFocus);
}

void MapOverlayStack::setLayer(const std::string& key, int z, PaintLayer paint, double opacity) {
  std::erase_if(layers_, [&](const Layer& layer) { return layer.key == key; });
  Layer layer{key, z, std::move(paint), std::clamp(opacity, 0.0, 1.0)};
  const auto at = std::upper_bound(layers_.begin(), layers_.end(), layer, [](const Layer& a, const Layer& b) {
    return a.z != b.z ? a.z < b.z : a.key < b.key;
  });
  layers_.insert(at, std::move(layer));
  requestUpdate();
}

void MapOverlayStack::setLayerOpacity(const std::string& key, double opacity) {
  for (auto& layer : layers_) {
    if (layer.key != key) continue;
    const double clamped = std::clamp(opacity, 0.0, 1.0);
    if (layer.opacity == clamped) return;
    layer.opacity = clamped;
    requestUpdate();
    return;
  }
}

bool MapOverlayStack::removeLayer(const std::string& key) {
  const auto removed = std::erase_if(layers_, [&](const Layer& layer) { return layer.key == key; });
  if (removed > 0) requestUpdate();
  return removed > 0;
}

bool MapOverlayStack::hasLayer(const std::string& key) const {
  return std::any_of(layers_.begin(), layers_.end(), [&](const Layer& layer) { return layer.key == key; });
}

std::vector<std::string> MapOverlayStack::layerKeys() const {
  std::vector<std::string> keys;
  for (const auto& layer : layers_) keys.push_back(layer.key);
  return keys;
}

void MapOverlayStack::requestUpdate() {
  ++updateRequests_;
  update();
}

void MapOverlayStack::render(QPainter& painter) const {
  const QSizeF canvas(width(), height());
  for (const auto& layer : layers_) {
    if (layer.opacity <= 0 || !layer.paint) continue;
    painter.save();
    painter.setOpacity(layer.opacity);
    layer.paint(painter, canvas);
    painter.restore();
  }
}

void MapOverlayStack::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  render(painter);
}

}  // namespace orvane::map
