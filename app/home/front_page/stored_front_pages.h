#pragma once

#include "common/settings/front_page.h"
#include "common/settings/ports.h"
#include "home/front_page/card_set.h"

namespace orvane::home {

// A card set as the display settings keep it (entries as their JSON objects),
// and back; entries that cannot be read back are left out.
common::FrontPage toFrontPage(const CardSet& set);
CardSet toCardSet(const common::FrontPage& page);

// The front-page operations the display settings call while loading and
// saving the board, over the card sets and the stored preferences.
common::FrontPageServices frontPageServices();

}  // namespace orvane::home
