#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "user_data/plans/plan_file_embedder.h"

namespace orvane::user_data {

// The outcome of taking a shared plan document's markers in.
struct MarkerImportResult {
  int imported = 0;
  int skipped = 0;
  friend bool operator==(const MarkerImportResult&, const MarkerImportResult&) = default;
};

// Takes the markers of a shared plan document's "map"."markers" list into
// the store: each entry's files are stored (materializeMarkerEntry under the
// sid "external-" + its index), it is read as a marker at its display
// "lat"/"lng" turned to WGS-84, and saved unless a stored marker is the same
// marker (skipped). An entry that is no object, has no position or whose
// files cannot be stored is skipped and logged; the others still come in.
QCoro::Task<MarkerImportResult> importDocumentMarkers(nlohmann::ordered_json markers,
                                                      PlanFileEmbedder embedder = PlanFileEmbedder());

}  // namespace orvane::user_data
