/*
 * Registers a factory under "history_flare" that builds a new flare history card each time it is
 * called.
 */
#include "root/startup/install_flare_history_card.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/sun_imagery/ui/flare_history_card.h"

namespace orvane::root {

void installFlareHistoryCard() {
  home::featureCardPageFactory("history_flare") = [] { return new weather::FlareHistoryCard(); };
}

}  // namespace orvane::root
