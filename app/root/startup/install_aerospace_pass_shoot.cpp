/*
 * Fills the hooks and ports through which the pass cards reach the planner and the pass capture
 * gets its progress strip. The hooks are changed in place, while the ports are filled whole. The
 * embedded viewfinder port has to be filled before this runs.
 */
#include "root/startup/install_aerospace_pass_shoot.h"

#include <QPainter>

#include "aerospace/station_transits/pass_shoot_planner_state.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "aerospace/station_transits/ui/framing_previews.h"
#include "aerospace/station_transits/ui/pass_shoot_planner.h"
#include "aerospace/station_transits/ui/station_pass_card.h"
#include "planning/photo_calculators/controls/chart_painters.h"
#include "platform/core/async.h"

namespace orvane::root {

void installAerospacePassShoot() {
  aerospace::PassShootHooks& hooks = aerospace::passShootHooks();
  hooks.openPlanner = [](const QWidget* context, const aerospace::StationPass& pass, const std::string& title) {
    platform::runDetached(aerospace::openPassShootPlanner(context, pass, title));
  };
  // Compares by key, so another copy of a pass that yields the same key counts as armed too.
  hooks.isArmed = [](const aerospace::StationPass& pass) {
    return aerospace::isArmedPass(aerospace::passShootKeyOf(pass));
  };
  hooks.armedChanges = &aerospace::armedPassNotifier();
  // The planner offers its VR preview only where the app embeds a viewfinder.
  if (aerospace::embeddedViewfinderPort.filled()) {
    // The check is made once, here; a viewfinder port filled later does not bring the preview
    // back.
    aerospace::passPreviewPort.fill({.buildPreview = aerospace::buildPassShootPreview});
  }
  aerospace::shootRunStripPort.fill({.paintStrip = [](QPainter& painter, const QRectF& rect, int count,
                                                      const QColor& segment, const QColor& track) {
    // The strip painter is given a size but no position, so the origin is moved to the rectangle's
    // corner. For a rectangle at (10, 4) it draws from (0, 0) and lands at (10, 4). Save and
    // restore keep the shift from the caller's later drawing.
    painter.save();
    painter.translate(rect.topLeft());
    planning::ShotSegmentsPainter{.count = count, .segmentColour = segment, .trackColour = track}.paint(painter,
                                                                                                       rect.size());
    painter.restore();
  }});
}

}  // namespace orvane::root
