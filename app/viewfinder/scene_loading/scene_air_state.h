#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

#include "astronomy/engine/refraction_model.h"
#include "viewfinder/scene_loading/core/scene_air_rules.h"

namespace orvane::viewfinder {

struct ViewfinderPageState;
class SceneLoadHost;

// Brings the page's air state up to the scene on screen and the planning
// hour: nothing before the scene is presented (full mode over the synthetic
// terrain) or for an origin at (0, 0), nor when the request key is the last
// one; the held weather when its key matches, else the forecast or, more
// than six days back, the archive of the planning day at the scene origin.
// A fetch's answer counts only while `alive` holds, the page is mounted and
// no later refresh or scene reset bumped `airGeneration`; a failed fetch
// clears the air state. Never fails. UI thread.
QCoro::Task<> refreshAirState(SceneLoadHost& host, std::weak_ptr<const void> alive);

// Stores the air state of the weather at the planning time for the scene on
// screen, in a state change unless it nearly equals the current one.
void applyAirState(SceneLoadHost& host, const std::vector<AirWeatherHour>& weather);

// The refraction model of the page's air state at the scene's eye altitude;
// null without an air state or a scene (the sky's default model).
astro::RefractionModelPtr skyRefractionModel(const ViewfinderPageState& state);

}  // namespace orvane::viewfinder
