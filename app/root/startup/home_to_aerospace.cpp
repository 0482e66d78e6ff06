#include "root/startup/home_to_aerospace.h"

#include <string>
#include <utility>

#include "aerospace/rockets/core/rocket_track_tap.h"
#include "aerospace/rockets/ports.h"
#include "common/l10n/message_lookup.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/home_page_slot.h"
#include "user_data/views/rocket_point_dialog.h"

namespace orvane::root {

void connectHomeToAerospace() {
  aerospace::RocketTransitLayerPort layer;
  layer.showTrackPoint = [](std::string title, aerospace::AscentTrackSample sample,
                            aerospace::TrajConfidence confidence) -> QCoro::Task<> {
    QWidget* page = home::currentHomePage();
    if (page == nullptr) co_return;
    co_await user_data::showRocketPointDialog(
        page, {.title = std::move(title),
               .secondsAfterLaunch = sample.timeS,
               .heightKm = sample.altitudeKm,
               .confidenceText = common::appMessagesOf(page)->message(aerospace::trajConfidenceMessageKey(confidence)),
               .provisional = aerospace::rocketEstimatedProfile(confidence)});
  };
  layer.setTimeScaleStep = [](double step) { home::TimeSliderState::instance().setTimeScaleStep(step); };
  aerospace::rocketTransitLayerPort.fill(std::move(layer));
}

}  // namespace orvane::root
