#pragma once

#include <qcoro/qcorotask.h>

#include "user_data/offline_markers/core/marker_search.h"

class QWidget;

namespace orvane::home {

// The zoom the map moves to at a chosen marker, unless it is zoomed in further.
inline constexpr double kMarkerHitZoom = 19;

// Acts on a marker hit chosen in the home search: a plan shot is opened as
// the active plan (with the "plan opened" message while the home page is
// shown; the map stays); a local marker is focused on the map; a shared
// marker's point is selected under its name. For markers the map then moves
// there at zoom 19, or closer when it already is. A missing or deleted plan
// or marker changes nothing.
QCoro::Task<> activateMarkerSearchHit(QWidget* home, user_data::MarkerSearchHit hit);

}  // namespace orvane::home
