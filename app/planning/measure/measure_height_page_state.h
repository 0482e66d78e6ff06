#pragma once

#include <memory>
#include <optional>

#include "common/settings/prefixed_prefs.h"
#include "planning/measure/core/measure_line.h"
#include "planning/measure/core/measure_session.h"
#include "planning/measure/core/photo_edge_map.h"
#include "planning/measure/core/reference_height.h"
#include "planning/measure/measure_history.h"
#include "planning/measure/measure_photo.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The "Image Ruler by Reference" page: a photo measured by proportion to a
// reference line of known length.
struct MeasureHeightPageState {
  common::PrefixedPrefs prefs{"measure.reference."};  // "refHeight"
  MeasureHistory history{"measure.reference."};
  MeasureLineSet lines;
  std::optional<MeasurePhoto> photo;
  std::optional<MeasureSession> session;
  std::optional<PhotoPixelSize> imageSize;  // none until the editor decoded the photo
  std::shared_ptr<PhotoEdgeMap> edgeMap;
  std::optional<double> vanishingPoint;  // image fraction
  double referenceHeight = 1.75;         // m
  platform::ValueNotifier<int> revision{0};

  ReferenceScale scale() const { return {.imageSize = imageSize, .referenceHeight = referenceHeight,
                                         .vanishingPoint = vanishingPoint}; }
};

// The preset lengths of the reference dialog after the pin distance, in metres, and their label keys.
struct ReferencePreset {
  double metres;
  const char* labelKey;
};
inline constexpr ReferencePreset kReferencePresets[] = {{1.75, "measure_ref_person"},
                                                       {2.0, "measure_ref_door"},
                                                       {3.2, "measure_ref_storey"},
                                                       {4.5, "measure_ref_car"},
                                                       {2.9, "measure_ref_container"}};

// Replaces every reference line by the amber one from `start` to `end` and selects it.
void addReferenceLine(MeasureLineSet& set, ImageFraction start = {0.75, 0.55}, ImageFraction end = {0.75, 0.85});

}  // namespace orvane::planning
