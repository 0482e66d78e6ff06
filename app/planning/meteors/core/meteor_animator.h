#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/local_vector.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/core/meteor_shower.h"

namespace orvane::planning {

// One simulated meteor, placed around the shower's radiant.
struct MeteorStreak {
  double startAngle{};     // radians from the radiant to the trail's start
  double positionAngle{};  // radians, direction of travel in the radiant's frame
  double angularLength{};  // radians, the whole trail (at most 0.61)
  double duration{};       // seconds to draw the trail (0.12..2.5)
  double magnitude{};      // −4..3.5
  double velocity{};       // km/s
  double age{};            // seconds since spawn
};

// The streaks the viewfinder's sky shows for a shower: spawned as a Poisson
// process at the visible rate (live) or drawn at once as finished trails
// (accumulation). Fixed seeds, so the same inputs draw the same sky.
class MeteorAnimator {
 public:
  static constexpr int kLiveCapacity = 80;
  static constexpr int kAccumulationCapacity = 300;

  MeteorAnimator();

  int capacity = kLiveCapacity;
  std::vector<MeteorStreak> streaks;  // oldest first
  double countdown = 0;               // seconds to the next live spawn
  bool needsFirstWait = true;
  std::optional<HorizonDirection> radiant;
  std::optional<ViewCone> cone;
  double entryVelocity = 40;
  double populationIndex = 2.2;
  std::int64_t changeCounter = 0;  // bumped on every spawn, removal and reset of a non-empty list

  std::mt19937_64& random() { return random_; }
  double uniform();  // [0, 1)

 private:
  std::mt19937_64 random_;
};

// The animator of the process.
MeteorAnimator& meteorAnimator();

void resetAnimator(MeteorAnimator& animator);
// One live frame: ages and retires streaks, then spawns at ratePerHour.
void tickLive(MeteorAnimator& animator, const std::optional<ViewCone>& cone,
              const std::optional<HorizonDirection>& radiant, const MeteorShowerRecord& shower,
              double elapsedSeconds, double ratePerHour);
// Adds up to `count` finished trails; returns how many were added.
int seedStreaks(MeteorAnimator& animator, const std::optional<ViewCone>& cone,
                const std::optional<HorizonDirection>& radiant, const MeteorShowerRecord& shower, int count);
// Adds one streak, or none when the start point drawn is unusable.
void spawnStreak(MeteorAnimator& animator);

// Seconds a streak stays in the list: its duration, a 0.35 s fade and, for
// a bright fast meteor, its lingering train.
double streakLifetime(const MeteorStreak& streak);

// How much of the trail its age has drawn (radians): angularLength ×
// age / duration, the ratio held to 0..1.
double meteorStreakVisibleLength(const MeteorStreak& streak);

// The 14 directions of a streak's drawn path, from its start away from the
// radiant, as far as its age has drawn it.
std::vector<base::LocalVector> streakPath(const HorizonDirection& radiant, const MeteorStreak& streak);
// The same path as altitudes and azimuths around the animator's radiant;
// empty while the animator has none.
std::vector<HorizonDirection> meteorStreakArcPoints(const MeteorAnimator& animator, const MeteorStreak& streak);

// Observer frame vectors (east, north, up).
base::LocalVector directionVector(const HorizonDirection& direction);
// Of a vector of any length (shorter than 1e-12: the zenith).
HorizonDirection directionOf(const base::LocalVector& v);
double angularDistance(const HorizonDirection& a, const HorizonDirection& b);  // degrees
base::LocalVector randomPointInCone(MeteorAnimator& animator, const ViewCone& cone);
double meteorRange(double altitude);  // km from the observer to a meteor 90 km up
double sampleMagnitude(MeteorAnimator& animator);
double exponentialWait(MeteorAnimator& animator, double ratePerSecond);

// The share of the cone that `isSky`(altitude, azimuth) calls open sky,
// 0.01..1, from 96 directions on a golden-angle spiral.
double openSkyFraction(const ViewCone& cone, const std::function<bool(double altitude, double azimuth)>& isSky);

// The rate a live frame simulates: the cone's share of the visible hourly
// rate, raised in accelerated mode so that at least 600 meteors an hour
// show in the open part of the cone; timeScale is how much faster than
// real time that runs (1..1e9).
struct LiveFrameRate {
  double ratePerHour = 0;
  double timeScale = 1;
};
LiveFrameRate liveFrameRate(double visibleHourlyRate, const ViewCone& cone, double openSky, bool accelerated);

// What the frame driver shares with the simulation, one set per process.
struct MeteorSimulationState {
  std::optional<HorizonDirection> radiant;
  double visibleRate = 0;       // meteors an hour
  double timeScale = 1;         // shown to the user
  int accumulatedShown = 0;     // meteors shown in accumulation mode
  bool accumulationCapped = false;
  std::string radiantKey;
  std::optional<std::int64_t> radiantComputedAtMs;  // wall clock
  std::string accumulationKey;
  std::optional<ViewCone> accumulationCone;
  std::optional<ViewCone> frameCone;
  double openSky = 1;
  std::int64_t lastSeenChange = -1;
  std::string frameKey;                          // simulation mode, accumulate switch and hours
  std::optional<std::int64_t> previousPlanningMs;  // planning time of the previous frame
};
MeteorSimulationState& meteorSimulationState();
void resetMeteorSimulationState();

// How many finished trails an accumulation draws for `expected` visible
// meteors (expected count × open sky): the whole number plus one when
// `uniform` falls below the fraction; seeded over the whole cone (the part
// that is not sky hides some), at most the accumulation capacity.
struct AccumulationDraw {
  int visible = 0;
  int seed = 0;
  bool capped = false;
};
AccumulationDraw accumulationDraw(double expected, double openSky, double uniform);

// Accumulation mode, once per frame: re-draws the night's trails in the
// cone when the shower, the 5-minute step of the planning time or the view
// changed. `place` gives the count's span and sky; `openSky` is the frame's.
void accumulateForView(const MeteorShowerRecord& shower, const std::optional<HorizonDirection>& radiant,
                       const ViewCone& cone, const base::DateTime& planningTime, const MeteorCountPlace& place,
                       double openSky);

// Refreshes the current radiant and visible rate, at most every 2 s of wall
// clock for the same shower, second and place.
void updateRadiantAndRate(const MeteorShowerRecord& shower, const base::DateTime& planningTime, double latitude,
                          double longitude, std::optional<double> skyBrightness, std::int64_t wallClockMs);

}  // namespace orvane::planning
