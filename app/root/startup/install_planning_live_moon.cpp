/*
 * Connects the live Moon page to its card and to the home page. Opening the eclipses closes the
 * routes on top, resets the time slider and then, after the next frame, opens the target on the
 * home page.
 */
#include "root/startup/install_planning_live_moon.h"

#include "home/date_time/time_slider_state.h"
#include "home/front_page/card_panel_hooks.h"
#include "home/locator/feature_target.h"
#include "home/shell/home_page_slot.h"
#include "planning/live_moon/ports.h"
#include "planning/live_moon/ui/live_moon_page.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"

namespace orvane::root {

void installPlanningLiveMoon() {
  home::featureCardPageFactory("live_moon") = &planning::buildLiveMoonPage;
  planning::liveMoonHomePort.fill({
      .homePageExists = [] { return home::currentHomePage() != nullptr; },
      .openEclipses =
          [](const QWidget* context) {
            if (platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context)) {
              // The predicate accepts no route, so popping does not stop early at one.
              navigator->popUntil([](const platform::ui::Route&) { return false; });
            }
            home::TimeSliderState::instance().setTimeSliderPosition(0);
            home::TimeSliderState::instance().setTimeScaleStep(0);
            // The home page is looked up again inside the callback, because it may have changed or
            // gone by then; a missing page is logged like a failed opening.
            platform::FrameScheduler::instance().addPostFrameCallback([] {
              QWidget* home = home::currentHomePage();
              if (!home || !home::openFeatureTarget(home, "ephemeris.astro.eclipses")) {
                platform::logLine("live moon: the eclipses could not be opened");
              }
            });
            // Asks for a frame, so the callback does not wait for some other repaint.
            platform::FrameScheduler::instance().scheduleFrame();
          },
  });
}

}  // namespace orvane::root
