#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "planning/map_overlays/core/rooftop_rules.h"

namespace orvane::planning {

// The rooftop search under a hand-placed camera pin and the question it
// leads to. Log lines carry the tag "[rooftop]".

// The user's markers shown on the map within 150 m of the pin that are
// standable buildings, nearest first. The home map shows no shared markers
// of its own, so they are the only candidates.
std::vector<RooftopCandidate> localMapMarkersNear(const common::GeoPoint& pin);

// Whether the candidate's footprint (area commands of its model text), else
// its model's mesh, else its width captures the pin.
QCoro::Task<RooftopCapture> testRooftopCapture(RooftopCandidate candidate, common::GeoPoint pin);

// The building that holds the pin: the nearest 6 standable candidates within
// 150 m tested in turn, the first one the pin is inside of, else the first
// that captures it; none when none does.
QCoro::Task<std::optional<RooftopCandidate>> findRooftopBuilding(common::GeoPoint pin);

// The prompt around the search: skipped without a view to ask in, with an
// active camera marker, an explicit camera ground elevation or a saved
// camera elevation covering the pin; else, for a building found with a base
// elevation, asks whether to stand on its roof, and sets the camera ground
// elevation to base + roof height when the answer says so. Each step stops
// when a newer search started or the camera pin left the point.
QCoro::Task<> offerRooftop(common::GeoPoint pin, QPointer<const QWidget> context);

}  // namespace orvane::planning
