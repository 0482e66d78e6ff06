/*
 * Decides whether a model's text may be published and with which counts. KML text leaves early
 * with zero counts; other text goes through the mesh check, whose issue is turned into the
 * publishing error that callers handle.
 */
#include "map/selection/model_publication_counts.h"

#include "common/markers/marker_publish_error.h"
#include "common/markers/model_text.h"
#include "map/pins/core/model_mesh_check.h"

namespace orvane::map {

common::ModelTextMeasure modelCountsForPublication(std::string_view modelText, bool faceLimit) {
  using common::MarkerPublishError;
  using common::MarkerPublishErrorKind;
  if (common::isKmlGeometryText(modelText)) return {};
  const ModelMeshReport report = checkModelMesh(modelText, faceLimit);
  if (report.stats) return {.vertexCount = report.stats->vertexCount, .faceCount = report.stats->faceCount};
  // Relies on checkModelMesh naming an issue whenever it gives no stats.
  switch (*report.issue) {
    case ModelMeshIssue::tooLarge: throw MarkerPublishError(MarkerPublishErrorKind::modelTooLarge);
    case ModelMeshIssue::tooManyFaces: throw MarkerPublishError(MarkerPublishErrorKind::modelTooManyFaces);
    // Leaves the switch for the throw below, which carries its own message.
    case ModelMeshIssue::noGeometry: break;
  }
  throw MarkerPublishError(MarkerPublishErrorKind::serverMessage, "No 3D geometry found in the marker model.");
}

}  // namespace orvane::map
