#include "root/startup/home_to_planning.h"

#include "home/date_time/time_slider_state.h"
#include "home/menu/core/planning_tabs.h"
#include "home/shell/home_page_slot.h"
#include "planning/ephemeris/home_panel_request.h"
#include "planning/live_moon/ports.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"

namespace orvane::root {

void connectHomeToPlanning() {
  planning::liveMoonHomePort.fill({
      .homePageExists = [] { return home::currentHomePage() != nullptr; },
      .openEclipses =
          [](const QWidget* context) {
            if (platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context)) {
              navigator->popUntil([](const platform::ui::Route&) { return false; });
            }
            home::TimeSliderState::instance().setTimeSliderPosition(0);
            home::TimeSliderState::instance().setTimeScaleStep(0);
            platform::FrameScheduler::instance().addPostFrameCallback([] {
              // The ephemeris page's astro tab opens its eclipse card directly.
              const std::optional<int> tab = home::planningTabIndexFor("planning.astro.eclipses");
              if (!tab) {
                platform::logLine("live moon: no planning tab holds the eclipses");
                return;
              }
              planning::HomePanelRequests::instance().publish(
                  {.featurePath = "ephemeris.astro.eclipses", .tabIndex = *tab, .openDirectly = true});
            });
            platform::FrameScheduler::instance().scheduleFrame();
          },
  });
}

}  // namespace orvane::root
