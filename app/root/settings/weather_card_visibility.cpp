#include "root/settings/weather_card_visibility.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/settings/ports.h"

namespace orvane::root {
namespace {

constexpr std::array<std::string_view, 7> kWeatherCards{"shoot_tonight",    "sky_clarity", "burning_clouds",
                                                        "horizon_bodies",   "sun_moon_visible", "cloud_sea",
                                                        "firefall"};

}  // namespace

bool frontPagesShowWeatherCards(const std::vector<common::FrontPage>& pages) {
  const auto& port = common::frontPageServicesPort;
  if (!port.filled() || !port.get().flattenCardIds) return true;
  const auto& flatten = port.get().flattenCardIds;
  return std::any_of(pages.begin(), pages.end(), [&](const common::FrontPage& page) {
    const std::vector<std::string> ids = flatten(page);
    return std::any_of(ids.begin(), ids.end(), [](const std::string& id) {
      return std::find(kWeatherCards.begin(), kWeatherCards.end(), id) != kWeatherCards.end();
    });
  });
}

}  // namespace orvane::root
