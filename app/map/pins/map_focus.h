#pragma once

#include <functional>
#include <string>

#include <qcoro/qcorotask.h>

#include "user_data/offline_markers/core/marker_search.h"

class QWidget;

namespace orvane::map {

// Brings one of the user's markers into view by its stored id: selects its
// point as the map's location with its title (moving the map there with
// `fly`), makes it the selected marker (no online marker, no
// multi-selection), and outlines its capture zone while it stays selected.
// A missing or deleted marker, or one without a position, changes nothing.
QCoro::Task<> focusMarkerOnMap(std::string sid, bool fly = false);

// Opens a stored plan by its sid; answers whether it was opened.
using PlanOpener = std::function<QCoro::Task<bool>(std::string sid)>;

// Acts on a result of the home search's marker search. A plan opens through
// `openPlan` (the map stays where it is) and, while `home` is still shown,
// "plan_opened_toast" names it. A marker of the user is focused, a shared
// marker's place is selected under its name; then the map flies there at
// zoom 19, or at the current zoom when that is closer already.
QCoro::Task<> activateMarkerSearchHit(QWidget* home, user_data::MarkerSearchHit hit, PlanOpener openPlan);

}  // namespace orvane::map
