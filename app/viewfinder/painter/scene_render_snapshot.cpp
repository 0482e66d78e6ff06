/*
 * Paints the backdrop and then the scene into one image, and hands it over with the painter and
 * its frame, even when a layer throws.
 */
#include "viewfinder/painter/scene_render_snapshot.h"

#include <QPainter>

#include <exception>

#include "platform/core/uncaught_error.h"

namespace orvane::viewfinder {

SceneRenderSnapshot renderSceneSnapshot(std::shared_ptr<TerrainScenePainter> painter, QSize size,
                                        qreal devicePixelRatio, SceneBackdrop backdrop, QImage reuse) {
  SceneRenderSnapshot snapshot;
  const QSize pixels = size * devicePixelRatio;
  if (reuse.size() == pixels && reuse.format() == QImage::Format_ARGB32_Premultiplied) {
    snapshot.picture = std::move(reuse);
  } else {
    // A new QImage starts with undefined pixels, so the backdrop must cover the whole picture here
    // too.
    snapshot.picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  }
  snapshot.picture.setDevicePixelRatio(devicePixelRatio);
  {
    QPainter canvas(&snapshot.picture);
    backdrop(canvas, size);
    try {
      snapshot.frame = painter->renderTerrainScene(canvas, QSizeF(size));
    } catch (...) {
      // Reported by whoever shows the snapshot, on its own thread.
      snapshot.failure = platform::describeError(std::current_exception());
      snapshot.frame = painter->lastFrame();
    }
  }
  // Moved only now, as both the paint and its failure path above still use the painter.
  snapshot.painter = std::move(painter);
  return snapshot;
}

}  // namespace orvane::viewfinder
