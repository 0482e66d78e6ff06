#include "root/startup/install_user_data_coordinate_text.h"

#include "home/desktop_menu/ports.h"
#include "user_data/coordinates/core/coordinate_text.h"

namespace orvane::root {

void installCoordinateTextReader() {
  home::DesktopMenuEditPort edit = home::desktopMenuEditPort.get();
  edit.parseCoordinateText = [](const std::string& text,
                                std::optional<common::GeoPoint> reference) -> std::optional<common::GeoPoint> {
    const auto parsed =
        user_data::parseCoordinateText(text, reference ? std::optional(reference->latitude) : std::nullopt,
                                       reference ? std::optional(reference->longitude) : std::nullopt);
    if (!parsed) return std::nullopt;
    return common::GeoPoint{parsed->latitude, parsed->longitude};
  };
  home::desktopMenuEditPort.fill(std::move(edit));
}

}  // namespace orvane::root
