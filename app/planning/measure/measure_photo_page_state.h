#pragma once

#include <memory>
#include <optional>

#include "common/settings/core/camera_sensor_spec.h"
#include "common/settings/prefixed_prefs.h"
#include "planning/measure/core/measure_line.h"
#include "planning/measure/core/measure_session.h"
#include "planning/measure/core/photo_edge_map.h"
#include "planning/measure/core/photo_ruler.h"
#include "planning/measure/core/reference_height.h"
#include "planning/measure/measure_history.h"
#include "planning/measure/measure_photo.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The "Image Ruler by Distance" page: a photo of a subject at a known
// horizontal distance, its lines and the subject-base guide.
struct MeasurePhotoPageState {
  common::PrefixedPrefs prefs{"measure.photo."};  // "distance"
  MeasureHistory history{"measure.photo."};
  MeasureLineSet lines;
  std::optional<MeasurePhoto> photo;
  std::optional<MeasureSession> session;  // the measurement being edited
  std::optional<PhotoPixelSize> pixelSize;
  std::shared_ptr<PhotoEdgeMap> edgeMap;
  double distance = 200;  // m
  double baseRow = 0.8;   // image fraction from the top
  std::optional<double> typedFocalLength;  // mm
  // Raised after every change so that an open editor rebuilds.
  platform::ValueNotifier<int> revision{0};

  // The ruler for the current photo with the camera's sensor (a 36 × 24 mm
  // frame without one), the eye height and the ground drop when known.
  PhotoRuler ruler(const std::optional<common::CameraSensor>& sensor, std::optional<double> eyeHeight,
                   std::optional<double> groundDrop) const;
};

}  // namespace orvane::planning
