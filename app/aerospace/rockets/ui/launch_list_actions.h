#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The pieces of the other rocket pages that the list's actions call, filled
// where those pages are built. Empty members: the launch opens with the
// parameters already known, no ascent counts as trackable, and the
// auto-shoot page is "not available".
struct LaunchListActionHooks {
  // Refreshes the backend parameters of one launch (failures are ignored).
  std::function<QCoro::Task<>(std::string launchId)> ensureServerLaunchParams{};
  // At least two usable timed sky points from the observer's place.
  std::function<bool(const RocketAscentTrack& track)> isTrackableAscent{};
  // Pushes the rocket auto-shoot page and completes when it closes.
  std::function<QCoro::Task<>(QWidget* context, std::string title, std::optional<base::DateTime> net,
                              RocketAscentTrack track)>
      pushRocketAutoShoot{};
};
LaunchListActionHooks& launchListActionHooks();

// Shows the launch's visibility: on the home map when its rocket layer is
// running and the launch's transit map has something to show (the planning
// time moves to the NET and the navigator pops back to the map), else on the
// visibility map page. A tap while the server parameters of another opening
// are awaited is ignored; a context gone or covered after that wait ends it.
QCoro::Task<> openLaunchVisibility(QWidget* context, RocketLaunch launch);
// Whether an opening is waiting for the server parameters.
bool launchVisibilityBusy();

// The launch's detail page, completing when it is closed.
QCoro::Task<> openLaunchDetail(QWidget* context, RocketLaunch launch);

// Staff only: the auto-shoot page for a trackable ascent, else the message
// that the trajectory has too few visible sky positions.
QCoro::Task<> openRocketAutoShoot(QWidget* context, std::string title, std::optional<base::DateTime> net,
                                  RocketAscentTrack track);

}  // namespace orvane::aerospace
