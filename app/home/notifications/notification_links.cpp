/*
 * Handles taps on aircraft transit alerts and supplies the owner id that plan notices are checked
 * against. A tap first clears the routes above the home page, then resets the time slider, and
 * finally publishes a panel request once a frame has passed.
 */
#include "home/notifications/notification_links.h"

#include <QPointer>
#include <QWidget>

#include "home/date_time/time_slider_state.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/navigator.h"
#include "user_data/account/account_service.h"

namespace orvane::home {
namespace {

constexpr std::string_view kAircraftTransitPayload = "airplane_transit";
constexpr const char* kAircraftTransitFeature = "ephemeris.aerospace.aircraft_transit";
constexpr int kAerospaceTab = 3;

}  // namespace

std::string currentPlanOwnerId() {
  const auto& user = user_data::accountService().currentUser();
  return user ? user->objectId : std::string("local");
}

std::optional<planning::HomePanelRequest> aircraftTransitLinkRequest(std::string_view payload) {
  if (payload != kAircraftTransitPayload) return std::nullopt;
  return planning::HomePanelRequest{
      .featurePath = kAircraftTransitFeature, .tabIndex = kAerospaceTab, .openDirectly = true, .option = false};
}

void openAircraftTransitWhenShown(QWidget* homePage) {
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  // The page may be destroyed before the callback runs; the QPointer then reads as null and
  // nothing is published.
  frames.addPostFrameCallback([page = QPointer<QWidget>(homePage)] {
    if (page == nullptr || !page->isVisible()) return;
    // Dereferenced unchecked because the payload passed in is the very constant the function
    // compares with.
    planning::HomePanelRequests::instance().publish(*aircraftTransitLinkRequest(kAircraftTransitPayload));
  });
  // Asks for a frame explicitly, so the callback does not have to wait for something else to cause
  // one.
  frames.scheduleFrame();
}

void openAircraftTransitFromNotification(QWidget* homePage) {
  if (platform::ui::Navigator* root = platform::ui::Navigator::rootOf(homePage)) {
    // Matches the first route by address, so popping stops there whatever its name.
    root->popUntil([root](const platform::ui::Route& route) { return root->routes().front() == &route; });
  }
  TimeSliderState::instance().setTimeSliderPosition(0);
  TimeSliderState::instance().setTimeScaleStep(0);
  openAircraftTransitWhenShown(homePage);
}

}  // namespace orvane::home
