/*
 * Holds one non-owning layer pointer and one set of report callbacks, both shared by the whole
 * process.
 */
#include "map/overlays/markers/external_marker_moves.h"

namespace orvane::map {
namespace {

ExternalMarkerMoves* registered = nullptr;

}  // namespace

ExternalMarkerMoves* registeredMarkerMoves() { return registered; }
void registerMarkerMoves(ExternalMarkerMoves* layer) { registered = layer; }
void unregisterMarkerMoves(ExternalMarkerMoves* layer) {
  // A layer unregistering after its successor registered must not clear the successor.
  if (registered == layer) registered = nullptr;
}

ExternalMoveReports& externalMoveReports() {
  static ExternalMoveReports reports;
  return reports;
}

}  // namespace orvane::map
