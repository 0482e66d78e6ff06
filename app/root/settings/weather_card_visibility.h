#pragma once

#include <vector>

#include "common/settings/front_page.h"

namespace orvane::root {

// Whether any front page shows a weather card (shoot_tonight, sky_clarity,
// burning_clouds, horizon_bodies, sun_moon_visible, cloud_sea or firefall),
// its groups expanded into their cards; the weather units are offered only
// then. True while the front-page services cannot expand the pages, so the
// units stay reachable.
bool frontPagesShowWeatherCards(const std::vector<common::FrontPage>& pages);

}  // namespace orvane::root
