/*
 * Defines the constellations card and registers it for the front page. The entry is a
 * function-local static, so every call returns the same object, while its page is made by the
 * builder stored under the card's own id.
 */
#include "root/startup/install_planning_constellation_card.h"

#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/ui/card_unavailable_view.h"

namespace orvane::root {

const home::ToolCardEntry& constellationsCard() {
  static const home::ToolCardEntry card{
      .id = "constellations",
      .page = []() -> QWidget* {
        // The factory is read each time a page is asked for, so the builder may be installed after
        // the card.
        const home::CardPanelFactory& build = home::featureCardPageFactory("constellations");
        return build ? build() : home::cardUnavailableView();
      },
      .icon = "hexagon_outlined",
      .title = [](const common::AppLocalizations& messages) { return messages.message("title_constellations"); },
      .subtitle = [](const common::AppLocalizations& messages) { return messages.message("constellations_desc"); },
      .releaseStatus = home::ReleaseStage::ready,
      .audienceLevel = home::SkillLevel::basic,
      .isAvailable = [] { return true; },
      .pinned = false,
  };
  return card;
}

void installPlanningConstellationCard() { home::registerFeatureToolCard(constellationsCard()); }

}  // namespace orvane::root
