#include "root/startup/install_measure_tools.h"

#include "home/front_page/feature_tool_cards.h"
#include "planning/measure/ui/two_station_page.h"

namespace orvane::root {

const home::ToolCardEntry& twoStationHeightCard() {
  static const home::ToolCardEntry card{
      .id = "two_station_height",
      .page = []() -> QWidget* { return new planning::TwoStationPage(); },
      .icon = "polyline",
      .title = [](const common::AppLocalizations& messages) { return messages.message("title_two_station_height"); },
      .subtitle =
          [](const common::AppLocalizations& messages) {
            return messages.message("front_page_card_two_station_height_desc");
          },
      .releaseStatus = home::CardReleaseStatus::ready,
      .audienceLevel = home::CardAudienceLevel::advanced,
      .isAvailable = [] { return true; },
      .pinned = false,
  };
  return card;
}

void installMeasureToolPorts() { home::registerFeatureToolCard(twoStationHeightCard()); }

}  // namespace orvane::root
