#pragma once

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/markers/user_marker_items.h"

namespace orvane::user_data {

class UserDataSyncService;
class SceneHistory;

// The drop of a dragged user marker at `point`: the marker being edited
// follows it, the stored marker is rewritten at the new position (its display
// flags normalised) and announced, and the move is recorded in `history` as
// an undoable step. A marker that is no longer stored, or is deleted, saves
// nothing. Runs on the UI loop.
QCoro::Task<> saveDroppedUserMarker(UserDataSyncService& service, SceneHistory& history,
                                    common::UserMarkerEntry marker, common::GeoPoint point);

}  // namespace orvane::user_data
