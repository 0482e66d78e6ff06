#pragma once

#include <memory>

#include "platform/ui/route.h"

namespace orvane::root {

// The route name the root navigator gets for a start without a named page
// (a bare deep link): "/".
inline constexpr const char* kSelfRemovingRouteName = "/";

// An empty page that, one frame after it is shown, pops itself when there
// is a route beneath it; as the only route it stays, empty.
std::unique_ptr<platform::ui::Route> buildSelfRemovingPage();

}  // namespace orvane::root
