#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::geodata {

// The base maps the home map can show.
enum class HomeMapProvider { amap, apple, google, kakao, mapbox, raster, windy };

// The home map's current base map, application-wide; Google until the map
// surface reports another. UI thread.
platform::ValueNotifier<HomeMapProvider>& homeMapProviderNotifier();

// Whether the backgrounds group of the home menu's VR section is open;
// restored from "home_menu_vr_backgrounds_expanded" on first use.
platform::ValueNotifier<bool>& vrBackgroundsExpandedNotifier();
// Opens or closes that group and remembers the choice under
// "home_menu_vr_backgrounds_expanded".
void vrBackgroundsExpanded(bool expanded);

}  // namespace orvane::geodata
