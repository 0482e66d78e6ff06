#pragma once

#include <optional>

#include "aerospace/rockets/core/provisional_profile.h"
#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The launch's best ascent track for the observer: imported rows, else a
// provisional profile or the numerical solver as the parameters steer, else
// the closed-form ascent curve. None without a liftoff time or pad position.
// `now` decides which hazard-zone snapshots still count.
std::optional<RocketAscentTrack> buildRocketAscentTrack(const RocketLaunch& launch, double observerLat,
                                                        double observerLng, const RocketTrajectoryTables& tables,
                                                        const base::DateTime& now, double padAltitudeKm = 0);

// Heights above sea level (imported, provisional, numerical), not above the pad.
bool isPreciseTrack(const RocketAscentTrack& track);

// The track of a provisional profile for a launch after the server overrides.
RocketAscentTrack ascentTrackFromProvisionalProfile(const RocketLaunch& launch, const RocketProvisionalProfile& profile,
                                                    double observerLat, double observerLng);

// Whether the vehicle name is the Long March 6A, ignoring case and punctuation.
bool isLongMarch6A(const std::string& vehicleName);

}  // namespace orvane::aerospace
