#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// What the eclipse player reads and does outside itself; tests give their own.
struct EclipsePlayerServices {
  // Whether start-up has set up the planning context (its hooks exist).
  std::function<bool()> planningContextExists;
  // The planning time (now when none is pinned).
  std::function<base::DateTime()> currentPlanningTime;
  // Moves the app-wide planning time; `feedback` plays one selection tick.
  std::function<void(const base::DateTime& time, bool feedback)> setPlanningTime;
  // Calls the listener on every change of the planning time.
  std::function<platform::ListenerHandle(std::function<void()> listener)> listenToPlanningClock;
  // The planning place, degrees (used only while the planning context exists).
  std::function<double()> latitude;
  std::function<double()> longitude;
  // The terrain horizon of a place: 360 elevation angles (degrees) from north
  // through east; fails or gives all zeros where nothing is known.
  std::function<QCoro::Task<std::vector<double>>(double latitude, double longitude)> terrainHorizonProfile;
};

// The application's: the process's planning context and the terrain lookup.
EclipsePlayerServices appEclipsePlayerServices();

}  // namespace orvane::planning
