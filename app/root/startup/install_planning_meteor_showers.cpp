#include "root/startup/install_planning_meteor_showers.h"

#include "home/front_page/card_panel_hooks.h"
#include "planning/ephemeris/ports.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "planning/meteors/ui/meteor_showers_panel.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::root {

void installPlanningMeteorShowers() {
  planning::meteorsSkyShowerPort.fill({
      .selectedShower = [] { return viewfinder::viewfinderSettingValues().selectedMeteorShower.value(); },
      .selectShower =
          [](std::optional<std::string> code) {
            viewfinder::viewfinderSettingValues().selectedMeteorShower.setValue(std::move(code));
          },
  });

  home::featureCardPageFactory("meteor_showers") = [] { return new planning::MeteorShowersPanel; };

  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  auto buildBefore = hooks.buildToolView;
  hooks.buildToolView = [buildBefore](planning::EmbedKind tool, const planning::EmbedArguments& arguments,
                                      QWidget* parent) -> QWidget* {
    if (tool == planning::EmbedKind::meteors) return new planning::MeteorShowersPanel(parent);
    return buildBefore ? buildBefore(tool, arguments, parent) : nullptr;
  };
  auto cleanUpBefore = hooks.cleanUpTool;
  hooks.cleanUpTool = [cleanUpBefore](planning::EmbedKind tool) {
    if (tool == planning::EmbedKind::meteors) planning::clearMeteorSkySelection();
    if (cleanUpBefore) cleanUpBefore(tool);
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace orvane::root
