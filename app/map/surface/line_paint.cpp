#include "map/surface/line_paint.h"

#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

namespace orvane::map {
namespace {

// Beyond a few layers their waking and laying costs more than it spreads.
constexpr int kMostLayers = 4;

void paintLine(QPainter& painter, const LinePaint& line, const QTransform& base) {
  if (line.outline != nullptr) {
    painter.setTransform(line.place * base);
    painter.fillPath(*line.outline, line.colour);
  } else {
    painter.setTransform(base);
    painter.setPen(line.pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line.polyline);
  }
}

// A run of lines and the layer they are painted into, in device pixels.
struct Layer {
  std::size_t first = 0;
  std::size_t end = 0;
  QRect pixels;
  QImage image;
};

void paintLayer(Layer& layer, const std::vector<LinePaint>& lines, double ratio) {
  layer.image = QImage(layer.pixels.size(), QImage::Format_ARGB32_Premultiplied);
  layer.image.fill(Qt::transparent);
  QPainter painter(&layer.image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QTransform base = QTransform::fromScale(ratio, ratio) * QTransform::fromTranslate(-layer.pixels.x(), -layer.pixels.y());
  for (std::size_t i = layer.first; i < layer.end; ++i) paintLine(painter, lines[i], base);
}

}  // namespace

void paintLines(QPainter& painter, const std::vector<LinePaint>& lines, const QRectF& area) {
  if (lines.empty()) return;
  QThreadPool& pool = *QThreadPool::globalInstance();
  const QTransform base = painter.transform();
  if (base.type() != QTransform::TxNone || painter.opacity() != 1 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver || pool.contains(QThread::currentThread())) {
    for (const LinePaint& line : lines) paintLine(painter, line, base);
    painter.setTransform(base);
    return;
  }
  const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  // Runs of about equal work, as their outlines' elements tell it (a point
  // still to be stroked costs some elements' filling more).
  const auto work = [](const LinePaint& line) {
    return line.outline != nullptr ? line.outline->elementCount() : static_cast<int>(line.polyline.size()) * 8;
  };
  long long total = 0;
  for (const LinePaint& line : lines) total += work(line);
  const int count = std::clamp(std::min(pool.maxThreadCount(), static_cast<int>(lines.size())), 1, kMostLayers);
  std::vector<Layer> layers;
  long long done = 0;
  int runs = 0;
  for (std::size_t i = 0; i < lines.size();) {
    Layer layer{.first = i};
    ++runs;
    const long long share = total * runs / count;
    QRectF bounds;
    do {
      done += work(lines[i]);
      bounds |= lines[i].bounds;
      ++i;
    } while (i < lines.size() && (done < share || runs == count));
    layer.end = i;
    bounds &= area;
    if (bounds.isEmpty()) continue;
    const QRectF device(bounds.x() * ratio, bounds.y() * ratio, bounds.width() * ratio, bounds.height() * ratio);
    layer.pixels = QRect(QPoint(static_cast<int>(std::floor(device.left())), static_cast<int>(std::floor(device.top()))),
                         QPoint(static_cast<int>(std::ceil(device.right())) - 1,
                                static_cast<int>(std::ceil(device.bottom())) - 1));
    layers.push_back(std::move(layer));
  }
  // Layers that find no idle pool thread are painted here, after the others started.
  QSemaphore painted;
  int started = 0;
  std::vector<Layer*> here;
  for (Layer& layer : layers) {
    const bool took = pool.tryStart([&layer, &lines, &painted, ratio] {
      paintLayer(layer, lines, ratio);
      painted.release();
    });
    if (took) {
      ++started;
    } else {
      here.push_back(&layer);
    }
  }
  for (Layer* layer : here) paintLayer(*layer, lines, ratio);
  painted.acquire(started);
  for (const Layer& layer : layers) {
    const QRectF at(layer.pixels.x() / ratio, layer.pixels.y() / ratio, layer.pixels.width() / ratio,
                    layer.pixels.height() / ratio);
    painter.drawImage(at, layer.image);
  }
}

}  // namespace orvane::map
