#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QImage>
#include <functional>
#include <optional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// One thumbnail a list row asks for: the 3D model named by the backend's
// model fields, drawn `pixelSize` device pixels square in `colour`.
struct ModelThumbnailRequest {
  std::string modelId;
  std::int64_t modelVersion = 0;
  std::optional<std::string> modelMd5;
  int pixelSize = 0;
  QColor colour;
};

// What the landmark plan rows need of the model code. Empty: this build has
// no model renderer, so every render answers none (no picture) and the
// thumbnail view tries again later.
struct ModelThumbnailRendererPort {
  // Renders the model's thumbnail; none when it cannot be made now. A
  // renderer that knows the model can never be made stores none under the
  // thumbnail key in the image cache, so that nobody asks again.
  std::function<QCoro::Task<std::optional<QImage>>(ModelThumbnailRequest request)> renderModelThumbnail{};
};
inline common::Port<ModelThumbnailRendererPort> modelThumbnailRendererPort{
    "user_data/landmark_plans/ModelThumbnailRendererPort", common::PortNeed::optional};

}  // namespace orvane::user_data
