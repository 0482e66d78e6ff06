#include "home/notifications/notification_links.h"

#include <QPointer>
#include <QWidget>

#include "platform/core/frame_scheduler.h"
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
  frames.addPostFrameCallback([page = QPointer<QWidget>(homePage)] {
    if (page == nullptr || !page->isVisible()) return;
    planning::HomePanelRequests::instance().publish(*aircraftTransitLinkRequest(kAircraftTransitPayload));
  });
  frames.scheduleFrame();
}

}  // namespace orvane::home
