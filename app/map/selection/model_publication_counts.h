#pragma once

#include <string_view>

#include "common/markers/model_upload.h"

namespace orvane::map {

// The face and vertex counts that go with a published model: 0 and 0 for KML
// geometry, which is never parsed; else the counts of checkModelMesh (with
// the face limit when asked). A refused model throws MarkerPublishError:
// modelTooLarge, modelTooManyFaces, or serverMessage "No 3D geometry found in
// the marker model.".
common::ModelTextMeasure modelCountsForPublication(std::string_view modelText, bool faceLimit);

}  // namespace orvane::map
