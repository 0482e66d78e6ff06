#pragma once

#include "common/sky/sky_symbols.h"
#include "common/widgets/cards/sky_body_compass_badge.h"

namespace orvane::weather {

// A sky-body symbol in its compass badge. A symbol marked tappable opens the
// live sky page when tapped, once the home screen has installed that page;
// until then the badge is not tappable.
common::SkyBodyCompassBadge* skyBodyBadgeButton(const common::SkySymbol& symbol, QWidget* parent = nullptr);

}  // namespace orvane::weather
