#pragma once

#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::map {

// Brings one of the user's markers into view by its stored id: selects its
// point as the map's location with its title (moving the map there with
// `fly`), makes it the selected marker (no online marker, no
// multi-selection), and outlines its capture zone while it stays selected.
// A missing or deleted marker, or one without a position, changes nothing.
QCoro::Task<> focusMarkerOnMap(std::string sid, bool fly = false);

}  // namespace orvane::map
