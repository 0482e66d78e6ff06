#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

#include "common/geo/geo_point.h"
#include "viewfinder/painter/scene_preview_builder.h"

namespace orvane::viewfinder {

// Where a scene's terrain came from, as the page tells the user.
enum class ScenePreviewSource { loading, elevation, generatedNoPlace, generatedNoData, generatedLoadFailed };

struct LoadedScenePreview {
  std::shared_ptr<ScenePreview> scene;
  ScenePreviewSource source = ScenePreviewSource::loading;
};

// The scene around `place` from its stored elevation tile; a tile that is not
// on this computer is not downloaded. Without a place, or without a stored or
// readable tile, the generated scene, saying why. `withPreviewProps` adds the
// preview's made-up buildings, track and marker to the stored terrain.
QCoro::Task<LoadedScenePreview> loadScenePreviewAt(std::optional<common::GeoPoint> place, bool withPreviewProps = true);

}  // namespace orvane::viewfinder
