#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::home {

// The home menu's openers of features that open directly (a planning page, a
// tool card, a map-layer or viewfinder setting, a library list, ...), by
// catalogue id. While it is empty, such features are shown by their tour.
struct HomeFeatureOpenerPort {
  // Opens the feature from the home page; false when it has no opener.
  std::function<bool(QWidget* home, const std::string& id)> openFeature{};
};
inline common::Port<HomeFeatureOpenerPort> homeFeatureOpenerPort{"home/locator/HomeFeatureOpenerPort",
                                                                 common::PortNeed::optional};

}  // namespace orvane::home
