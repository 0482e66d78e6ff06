#pragma once

#include <QWidget>
#include <string_view>

namespace orvane::home {

// Brings the home page to the feature `id` before it is shown in place:
// ends a running tour, returns to the plain home map (pages above it closed,
// the rail open, the viewfinder closed), then opens what holds the feature:
// its planning page, the photo tools at its card, its library list, the AR
// or VR view, the appearance or credentials settings, the paste selection,
// or nothing more for the home screen's own controls. False when the
// catalogue lacks the id, there is no home page, or this version has no
// opener for the feature's group (logged).
bool openFeatureTarget(QWidget* home, std::string_view id);

}  // namespace orvane::home
