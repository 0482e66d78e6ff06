#include "root/startup/install_home_map_overlays.h"

#include <utility>

#include "home/date_time/time_slider_state.h"
#include "home/timers/post_first_frame_bootstrap.h"
#include "map/overlays/rockets/ports.h"
#include "map/surface/layers_after_first_frame.h"

namespace orvane::root {

void installHomeMapOverlayPorts() {
  map::RocketLaunchesPort launches = map::rocketLaunchesPort.get();
  launches.setTimeScaleStep = [](double step) { home::TimeSliderState::instance().setTimeScaleStep(step); };
  map::rocketLaunchesPort.fill(std::move(launches));

  // The aerospace area's rocket transit layer, a layer of the run, at its
  // place among the start-up's post-frame work.
  home::PostFirstFrameAttachments& attachments = home::postFirstFrameAttachments();
  attachments[home::PostFirstFrameStep::rocketTrajectoryLayer] = [] { map::startLayerAfterFirstFrame("rockets"); };
}

}  // namespace orvane::root
