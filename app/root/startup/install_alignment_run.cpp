#include "root/startup/install_alignment_run.h"

#include "planning/alignment/ports.h"
#include "viewfinder/overlays/home_map_camera_pitch.h"

namespace orvane::root {

void installAlignmentRunPorts() {
  planning::AlignmentRunPort run;
  run.setHomeMapCameraPitch = [](double pitchDeg) { viewfinder::setHomeMapCameraPitch(pitchDeg); };
  planning::alignmentRunPort.fill(std::move(run));
}

}  // namespace orvane::root
