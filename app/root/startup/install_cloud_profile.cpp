/*
 * Registers a factory under the "cloud_profile" key that builds a new cloud profile card on each
 * call.
 */
#include "root/startup/install_cloud_profile.h"

#include "home/front_page/card_panel_hooks.h"
#include "weather/cloud_profile/ui/cloud_profile_card.h"

namespace orvane::root {

void installCloudProfile() {
  home::featureCardPageFactory("cloud_profile") = [] { return new weather::CloudProfileCard; };
}

}  // namespace orvane::root
