#include "map/overlays/heatmap/heat_image.h"

#include <QPainter>
#include <QThread>

#include <cstring>

#include "platform/core/async.h"

namespace orvane::map {

QImage heatImageFromRaster(const HeatRaster& raster) {
  if (raster.gridWidth <= 0 || raster.gridHeight <= 0 ||
      raster.pixels.size() != static_cast<std::size_t>(raster.gridWidth) * raster.gridHeight * 4) {
    return {};
  }
  QImage image(raster.gridWidth, raster.gridHeight, QImage::Format_RGBA8888_Premultiplied);
  const std::size_t rowBytes = static_cast<std::size_t>(raster.gridWidth) * 4;
  for (int row = 0; row < raster.gridHeight; ++row) {
    std::memcpy(image.scanLine(row), raster.pixels.data() + row * rowBytes, rowBytes);
  }
  return image;
}

QCoro::Task<QImage> renderHeatImage(QSizeF size, std::vector<HeatSample> samples, double pixelRatio) {
  HeatRenderRequest request = buildHeatRenderRequest(samples, pixelRatio, size.height(), size.width());
  // Made before it is awaited: GCC 12 destroys a lambda temporary of a co_await twice.
  auto rendering = platform::runInBackground([request = std::move(request)] {
    // Named for thread listings while it renders; the pool thread gets its
    // own name back for the jobs after it.
    QThread* thread = QThread::currentThread();
    const QString poolName = thread->objectName();
    thread->setObjectName(QStringLiteral("heatmap-render"));
    HeatRaster raster = renderHeatRaster(request);
    thread->setObjectName(poolName);
    return raster;
  });
  HeatRaster raster = co_await std::move(rendering);
  co_return heatImageFromRaster(raster);
}

void HeatImagePainter::paint(QPainter& painter, QSizeF size) const {
  if (image_.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRectF(QPointF(0, 0), size), image_, QRectF(0, 0, image_.width(), image_.height()));
  painter.restore();
}

}  // namespace orvane::map
