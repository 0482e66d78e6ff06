#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <string>

#include "viewfinder/painter/terrain_scene_painter.h"

class QPainter;

namespace orvane::viewfinder {

// One finished render of the scene: the picture at the canvas's size, the
// painter that drew it (which keeps what a page asks after a paint: label hit
// regions, counts, routes, and the buffers it drew with) and what the paint
// took. Made on a worker thread, read on the UI thread once done, never
// changed again.
struct SceneRenderSnapshot {
  QImage picture;
  std::shared_ptr<const TerrainScenePainter> painter;
  TerrainSceneFrame frame;
  // Why a layer failed ("" when none); the picture then holds what was drawn
  // before it.
  std::string failure;
  // The blur (logical px) laid over the whole picture; 0 for none.
  double blurRadius = 0;
};

// Draws what lies under the scene (the sky) onto a picture of that size.
using SceneBackdrop = void (*)(QPainter& painter, QSize size);

// Renders the scene of `painter` over `backdrop` onto a new picture of `size`
// logical pixels at `devicePixelRatio`, drawn on `reuse` when it has that
// size (the backdrop covers all it held). Runs on any thread: it touches only
// the painter, its inputs and the picture.
SceneRenderSnapshot renderSceneSnapshot(std::shared_ptr<TerrainScenePainter> painter, QSize size,
                                        qreal devicePixelRatio, SceneBackdrop backdrop, QImage reuse = {});

}  // namespace orvane::viewfinder
