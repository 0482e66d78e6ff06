#pragma once

#include <QWidget>
#include <string>

#include "common/geo/geo_point.h"
#include "home/locator/feature_locator.h"

namespace orvane::home {

// A feature chosen in the home search box: opened from the home page (see
// openFeatureFromHit) while the page is still shown; nothing otherwise.
void openFeatureSearchResult(QWidget* home, const FeatureSearchResult& result);

// A place chosen in the home search box: selected on the home map under its
// name, made the planning place, and the map camera moved to it at zoom 17.
void openPlaceSearchResult(const common::GeoPoint& point, const std::string& name);

}  // namespace orvane::home
