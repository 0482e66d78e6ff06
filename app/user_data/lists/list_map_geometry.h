#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "user_data/lists/core/list_geometry.h"

class QFont;
class QWidget;

namespace orvane::platform::ui {
class Navigator;
}

namespace orvane::user_data {

// The point the lists measure distances from: the map view's centre, else
// the pending camera's, else the given point unless a coordinate is not
// finite or both are exactly 0.
std::optional<common::GeoPoint> listReferencePoint(double latitude, double longitude);

// Metres from listReferencePoint(reference) to the position; +infinity when
// a coordinate is missing or there is no reference point.
double distanceFromReference(std::optional<double> latitude, std::optional<double> longitude,
                             const common::GeoPoint& reference);

// The radius of a distance choice in the user's distance unit, in metres.
double distanceChoiceMetres(DistanceFilter choice);

// The area a map of the page's size (logical pixels) would show at the home
// map's camera (the view's, else the pending one); none without a camera or
// for an empty page.
std::optional<PlanSearchBox> visibleMapBox(double width, double height);

// Closes the list pages before the caller moves the map: after 140 ms pops
// every route above the first (`toFirst`) or the top one, then waits 220 ms
// so that the closing routes finish their animations.
QCoro::Task<> returnToMap(platform::ui::Navigator& navigator, bool toFirst);

// The title font of list headers: 1.3 times the base font size, weight 600.
QFont listTitleStyle(const QWidget* context);

}  // namespace orvane::user_data
