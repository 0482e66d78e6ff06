#include "root/startup/weather_to_aerospace.h"

#include "aerospace/rockets/ui/launch_list_view.h"
#include "aerospace/rockets/ui/launch_thumbnail.h"
#include "weather/cards/cached_network_image.h"

namespace orvane::root {

void connectWeatherToAerospace() {
  aerospace::launchListViewHooks().thumbnail = [](const aerospace::RocketLaunch& launch, int side,
                                                  QWidget* parent) -> QWidget* {
    if (!launch.imageUrl || launch.imageUrl->empty()) return nullptr;
    static const aerospace::LaunchPictureLoader loader = [](std::string url) -> QCoro::Task<QImage> {
      co_return co_await weather::CachedNetworkImage{.url = std::move(url)}.load();
    };
    return new aerospace::LaunchThumbnail(*launch.imageUrl, side, loader, parent);
  };
}

}  // namespace orvane::root
