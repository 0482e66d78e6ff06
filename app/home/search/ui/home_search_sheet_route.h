#pragma once

#include <QWidget>
#include <memory>

#include "platform/ui/route.h"

namespace orvane::home {

class HomeSearchSheet;

// The sheet as the home page opens it: picks go to the home page's four
// handlers (a place becomes the map's selection and the planning place, a
// feature opens from the feature index, a marker or plan and a sky object
// go to their openers), the services come from HomeSearchSheetPort, and a
// pick or a dismissal pops the sheet's route.
HomeSearchSheet* buildHomeSearchSheet();

// The sheet in a bottom sheet route: 62 % of the height, dragged down to
// close.
std::unique_ptr<platform::ui::Route> buildHomeSearchSheetRoute();

}  // namespace orvane::home
