/*
 * Finds the open sheet body whose record has the selected sid and lets that body do the work, so
 * the commands here keep no state.
 */
#include "map/selection/ui/markers/marker_edit_commands.h"

#include "map/selection/home_selection.h"
#include "map/selection/ui/markers/marker_sheet_body.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

// The sheet body of the selected user marker, when its sheet is shown.
MarkerSheetBody* selectedMarkerBody() {
  const auto sid = selectedMarkerSid().value();
  if (!sid) return nullptr;
  for (MarkerSheetBody* body : openMarkerSheetBodies()) {
    // A body without a record is skipped, as there is no sid to compare.
    if (body->options().record && body->options().record->sid == *sid) return body;
  }
  return nullptr;
}

}  // namespace

void selectMarkersLikeTheSelected() {
  if (MarkerSheetBody* body = selectedMarkerBody()) platform::runDetached(body->runMarkerSelectAll());
}

QCoro::Task<> cutSelectedMarker() {
  if (MarkerSheetBody* body = selectedMarkerBody()) co_await body->deleteMarkerFromSheet(true);
}

QCoro::Task<bool> copySelectedMarker() {
  MarkerSheetBody* body = selectedMarkerBody();
  if (body == nullptr) co_return false;
  co_await body->copyMarkerFromSheet();
  // True means that a sheet was found and its copy has finished.
  co_return true;
}

}  // namespace orvane::map
