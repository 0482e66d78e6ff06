#include "root/startup/map_to_home.h"

#include <utility>

#include "home/menu/ports.h"
#include "map/selection/ui/tracks/user_track_list_page.h"

namespace orvane::root {

void connectMapToHome() {
  home::HomeMenuPort menu = home::homeMenuPort.filled() ? home::homeMenuPort.get() : home::HomeMenuPort{};
  menu.userTrackListPage = [] { return new map::UserTrackListPage; };
  home::homeMenuPort.fill(std::move(menu));
}

}  // namespace orvane::root
