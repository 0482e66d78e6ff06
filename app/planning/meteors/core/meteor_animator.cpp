/*
 * Simulates a shower's meteors as trails around its radiant, held in one animator and one state
 * object per process. Live frames go through tickLive, which ages and retires streaks and spawns
 * new ones after random waits; accumulateForView instead empties the list and refills it at once
 * through seedStreaks. Both paths store the cone, radiant and shower values in the animator first,
 * because spawnStreak reads them from there. A streak's position is kept as angles relative to the
 * radiant, and streakPath turns them into sky directions on demand.
 */
#include "planning/meteors/core/meteor_animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/angle_math.h"
#include "planning/meteors/core/active_meteor_showers.h"

namespace orvane::planning {

namespace {

using base::LocalVector;

constexpr double kTwoPi = 2 * base::kPi;
constexpr double kGoldenAngle = 2.399963229728653;

LocalVector scaled(const LocalVector& v, double k) { return {v.x * k, v.y * k, v.z * k}; }
LocalVector sum(const LocalVector& a, const LocalVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
LocalVector cross(const LocalVector& a, const LocalVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(const LocalVector& v) { return std::sqrt(v.dot(v)); }

LocalVector normalised(const LocalVector& v) {
  const double n = length(v);
  if (n < 1e-12) return {0, 0, 1};
  return scaled(v, 1 / n);
}

// R, and the two axes A, B perpendicular to it; A lies in the horizon plane
// unless R points at the zenith.
struct RadiantFrame {
  LocalVector r, a, b;
};

// The cross product of up and r is horizontal but vanishes when r is vertical, so the east axis
// takes over there. b ends up on the zenith side of r: for r due north, a points west and b points
// up.
RadiantFrame frameAround(const LocalVector& centre) {
  const LocalVector r = normalised(centre);
  LocalVector a = cross({0, 0, 1}, r);
  if (length(a) < 1e-6) a = cross({1, 0, 0}, r);
  a = normalised(a);
  return {r, a, cross(r, a)};
}

// theta is the angle away from the frame's centre and phi the direction around it, 0 along a and a
// quarter turn along b. Holding phi fixed while theta grows follows a great circle, which is how a
// trail runs away from its radiant.
LocalVector pointAround(const RadiantFrame& f, double theta, double phi) {
  return sum(scaled(f.r, std::cos(theta)),
             scaled(sum(scaled(f.a, std::cos(phi)), scaled(f.b, std::sin(phi))), std::sin(theta)));
}

LocalVector coneCentre(const ViewCone& cone) { return directionVector({cone.centreAltitude, cone.centreAzimuth}); }

// The limits keep the cosine between 0 and just under 1, so the cone is at most a half sphere and
// never shrinks to a single direction.
double coneCosine(const ViewCone& cone) { return base::cosDegrees(std::clamp(cone.radius, 1.0, 90.0)); }

// Runs before any early return in its callers, so existing streaks follow the current radiant even
// in a frame that spawns nothing.
void storeInputs(MeteorAnimator& animator, const std::optional<ViewCone>& cone,
                 const std::optional<HorizonDirection>& radiant, const MeteorShowerRecord& shower) {
  animator.radiant = radiant;
  animator.cone = cone;
  animator.entryVelocity = shower.velocity;
  animator.populationIndex = shower.populationIndex;
}

// The accumulation's own draw of the fractional meteor, apart from the
// animator's stream so that live spawning does not shift it.
std::mt19937_64& accumulationRandom() {
  static std::mt19937_64 random(20260819);
  return random;
}

}  // namespace

MeteorAnimator::MeteorAnimator() : random_(20250813) {}

double MeteorAnimator::uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

MeteorAnimator& meteorAnimator() {
  static MeteorAnimator animator;
  return animator;
}

// Keeps the inputs, the capacity and the random stream as they are. Setting needsFirstWait makes
// the next live frame draw a new wait instead of spawning at once from a countdown of 0.
void resetAnimator(MeteorAnimator& animator) {
  if (!animator.streaks.empty()) ++animator.changeCounter;
  animator.streaks.clear();
  animator.countdown = 0;
  animator.needsFirstWait = true;
}

LocalVector directionVector(const HorizonDirection& direction) {
  return LocalVector::fromAzimuthElevation(direction.azimuth, direction.altitude);
}

HorizonDirection directionOf(const LocalVector& vector) {
  const LocalVector v = normalised(vector);
  const double altitude = base::toDegrees(std::asin(std::clamp(v.z, -1.0, 1.0)));
  // East comes first in atan2, so the angle runs from north through east; due west gives -90,
  // which becomes 270.
  double azimuth = base::toDegrees(std::atan2(v.x, v.y));
  if (azimuth < 0) azimuth += 360;
  return {altitude, azimuth};
}

double angularDistance(const HorizonDirection& a, const HorizonDirection& b) {
  const double c = base::sinDegrees(a.altitude) * base::sinDegrees(b.altitude) +
                   base::cosDegrees(a.altitude) * base::cosDegrees(b.altitude) * base::cosDegrees(a.azimuth - b.azimuth);
  // Rounding can push the cosine of two equal directions just past 1, where acos would return NaN.
  return base::toDegrees(std::acos(std::clamp(c, -1.0, 1.0)));
}

// Inverts the exponential distribution: at 3600 an hour the rate is 1 per second, and a draw of
// 0.5 waits 0.69 s. The logarithm takes 1 - u because the draw can be 0. The rate must be above
// zero, which tickLive checks first.
double exponentialWait(MeteorAnimator& animator, double ratePerSecond) {
  return -std::log(1 - animator.uniform()) / ratePerSecond;
}

LocalVector randomPointInCone(MeteorAnimator& animator, const ViewCone& cone) {
  const RadiantFrame f = frameAround(coneCentre(cone));
  const double c = coneCosine(cone);
  // A uniform cosine gives equal areas of sky equal chances; a uniform angle would crowd points at
  // the centre. For a radius of 60 degrees c is 0.5, and a draw of 0.5 gives a cosine of 0.75,
  // about 41 degrees out.
  const double cosT = c + animator.uniform() * (1 - c);
  const double sinT = std::sqrt(std::clamp(1 - cosT * cosT, 0.0, 1.0));
  const double psi = kTwoPi * animator.uniform();
  return normalised(sum(scaled(f.r, cosT), scaled(sum(scaled(f.a, std::cos(psi)), scaled(f.b, std::sin(psi))), sinT)));
}

// Solves the triangle of Earth's centre, observer and a shell 90 km up. Straight overhead gives
// 6461 - 6371 = 90 km and the horizon about 1075 km, so the upper limit matters only below the
// horizon.
double meteorRange(double altitude) {
  constexpr double kEarthRadius = 6371, kShell = 6371 + 90;
  const double h = base::toRadians(altitude);
  const double c = kEarthRadius * std::cos(h);
  return std::clamp(std::sqrt(kShell * kShell - c * c) - kEarthRadius * std::sin(h), 90.0, 1200.0);
}

double sampleMagnitude(MeteorAnimator& animator) {
  const double r = std::clamp(animator.populationIndex, 1.4, 4.0);
  const double lo = std::pow(r, -4.0), hi = std::pow(r, 3.5);
  return std::log(lo + animator.uniform() * (hi - lo)) / std::log(r);
}

void spawnStreak(MeteorAnimator& animator) {
  if (!animator.radiant) return;
  const RadiantFrame f = frameAround(directionVector(*animator.radiant));
  // A point drawn over the whole sphere is below the altitude limit slightly more than half the
  // time, so it gets up to 12 tries. A cone gets one, so draws that fall too low are lost rather
  // than moved into the visible part.
  const int attempts = animator.cone ? 1 : 12;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    double theta = 0, phi = 0;
    LocalVector p;
    if (animator.cone) {
      p = randomPointInCone(animator, *animator.cone);
      theta = std::acos(std::clamp(p.dot(f.r), -1.0, 1.0));
      // So close to the radiant the direction of travel is ill-defined and the foreshortened trail
      // has almost no length.
      if (theta < 0.004) return;
      // Removing the part of p along the radiant leaves its offset in the a-b plane, whose angle
      // is phi.
      const LocalVector q = sum(p, scaled(f.r, -p.dot(f.r)));
      phi = std::atan2(q.dot(f.b), q.dot(f.a));
    } else {
      theta = std::acos(1 - 2 * animator.uniform());
      phi = kTwoPi * animator.uniform();
      p = pointAround(f, theta, phi);
    }
    const double altitude = directionOf(p).altitude;
    if (altitude < 3) continue;

    const double range = meteorRange(altitude);
    const double magnitude = sampleMagnitude(animator);
    // Brightness as 0..1: magnitude 3.5 gives 0 and -4 gives 1. It stretches the trail, so a
    // middle draw of 38 km at q = 0.5 becomes 38 × 1.475, about 56 km, lasting 1.4 s at 40 km/s.
    const double q = std::clamp((3.5 - magnitude) / 7.5, 0.0, 1.0);
    const double trailKm = (40 * animator.uniform() + 18) * (1.25 * q + 0.85);
    // sin(theta) foreshortens the trail: meteors near the radiant come almost head-on and look
    // short, those 90 degrees away show their full length.
    const double angularLength = std::min(trailKm / range * std::sin(theta), 0.61);
    const double duration = std::clamp(trailKm / animator.entryVelocity, 0.12, 2.5);
    animator.streaks.push_back({theta, phi, angularLength, duration, magnitude, animator.entryVelocity, 0});
    ++animator.changeCounter;
    return;
  }
}

// Magnitude -3 at 60 km/s with a 1 s trail stays 1 + 0.35 + (1.5 × 0.6 + 1.2) = 3.45 s.
double streakLifetime(const MeteorStreak& streak) {
  const bool train = streak.magnitude <= -1.5 && streak.velocity >= 35;
  return streak.duration + 0.35 + (train ? (-streak.magnitude - 1.5) * 0.6 + 1.2 : 0);
}

void tickLive(MeteorAnimator& animator, const std::optional<ViewCone>& cone,
              const std::optional<HorizonDirection>& radiant, const MeteorShowerRecord& shower,
              double elapsedSeconds, double ratePerHour) {
  storeInputs(animator, cone, radiant, shower);
  // A long pause between frames counts as a quarter second, so it neither retires all streaks at
  // once nor releases a burst of new ones.
  const double dt = std::clamp(elapsedSeconds, 0.0, 0.25);
  if (!(dt > 0)) return;
  // Runs backwards because erase shifts the later elements down, and those have already been aged.
  for (std::size_t i = animator.streaks.size(); i-- > 0;) {
    MeteorStreak& streak = animator.streaks[i];
    streak.age += dt;
    if (streak.age >= streakLifetime(streak)) {
      animator.streaks.erase(animator.streaks.begin() + static_cast<std::ptrdiff_t>(i));
      ++animator.changeCounter;
    }
  }
  // Comes after the ageing, so trails already in the sky still finish when the radiant sets or the
  // rate drops to zero.
  if (!(ratePerHour > 0) || !radiant || !(radiant->altitude > 0)) return;
  const double ratePerSecond = ratePerHour / 3600;
  if (animator.needsFirstWait) {
    animator.needsFirstWait = false;
    animator.countdown = exponentialWait(animator, ratePerSecond);
  }
  animator.countdown -= dt;
  // Several meteors may fall due in one frame. Each wait is added to the countdown rather than
  // replacing it, so the overshoot carries over and the mean rate holds. A full list still uses up
  // its waits, and the loop is bounded by the capacity at very high rates.
  for (int n = 0; animator.countdown <= 0 && n < animator.capacity; ++n) {
    if (static_cast<int>(animator.streaks.size()) < animator.capacity) spawnStreak(animator);
    animator.countdown += exponentialWait(animator, ratePerSecond);
  }
}

int seedStreaks(MeteorAnimator& animator, const std::optional<ViewCone>& cone,
                const std::optional<HorizonDirection>& radiant, const MeteorShowerRecord& shower, int count) {
  storeInputs(animator, cone, radiant, shower);
  if (!radiant || !(radiant->altitude > 0)) return 0;
  int added = 0;
  for (int i = 0; i < count && static_cast<int>(animator.streaks.size()) < animator.capacity; ++i) {
    const std::size_t before = animator.streaks.size();
    spawnStreak(animator);
    // A failed spawn still uses one of the `count` tries, so fewer trails may be added than asked
    // for.
    if (animator.streaks.size() == before) continue;
    // An age equal to the duration makes streakPath return the whole trail at once.
    animator.streaks.back().age = animator.streaks.back().duration;
    ++added;
  }
  return added;
}

double meteorStreakVisibleLength(const MeteorStreak& streak) {
  return streak.angularLength * std::clamp(streak.age / streak.duration, 0.0, 1.0);
}

std::vector<LocalVector> streakPath(const HorizonDirection& radiant, const MeteorStreak& streak) {
  constexpr int kPoints = 14;
  const RadiantFrame f = frameAround(directionVector(radiant));
  const double drawn = meteorStreakVisibleLength(streak);
  std::vector<LocalVector> path;
  path.reserve(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    // The last index, 13, lands exactly on the drawn end; at age 0 all points coincide at the
    // start.
    path.push_back(pointAround(f, streak.startAngle + drawn * i / (kPoints - 1), streak.positionAngle));
  }
  return path;
}

std::vector<HorizonDirection> meteorStreakArcPoints(const MeteorAnimator& animator, const MeteorStreak& streak) {
  std::vector<HorizonDirection> points;
  if (!animator.radiant) return points;
  for (const LocalVector& v : streakPath(*animator.radiant, streak)) points.push_back(directionOf(v));
  return points;
}

double openSkyFraction(const ViewCone& cone, const std::function<bool(double altitude, double azimuth)>& isSky) {
  constexpr int kDirections = 96;
  const RadiantFrame f = frameAround(coneCentre(cone));
  const double c = coneCosine(cone);
  int hits = 0;
  for (int j = 0; j < kDirections; ++j) {
    // Midpoints of 96 equal steps in cosine stand for equal areas of the cone. No random number is
    // drawn, so the share is repeatable and the animator's stream is untouched.
    const double cosT = (j + 0.5) / kDirections * (1 - c) + c;
    const double sinT = std::sqrt(std::clamp(1 - cosT * cosT, 0.0, 1.0));
    const double psi = j * kGoldenAngle;
    const HorizonDirection d = directionOf(
        sum(scaled(f.r, cosT), scaled(sum(scaled(f.a, std::cos(psi)), scaled(f.b, std::sin(psi))), sinT)));
    if (isSky(d.altitude, d.azimuth)) ++hits;
  }
  // The floor of 0.01 matters to accumulationDraw and liveFrameRate, which both divide by this
  // share.
  return std::clamp(static_cast<double>(hits) / kDirections, 0.01, 1.0);
}

AccumulationDraw accumulationDraw(double expected, double openSky, double uniform) {
  AccumulationDraw draw;
  if (!(expected > 0)) return draw;
  const double whole = std::floor(expected);
  // An expected 7.3 gives 8 when the draw is below 0.3 and 7 otherwise, so the average stays 7.3.
  // At an open share of 0.5, 8 visible needs 16 seeded.
  draw.visible = static_cast<int>(whole) + (uniform < expected - whole ? 1 : 0);
  if (draw.visible <= 0) return draw;
  const long seed = std::lround(draw.visible / openSky);
  draw.capped = seed > MeteorAnimator::kAccumulationCapacity;
  draw.seed = static_cast<int>(std::min<long>(seed, MeteorAnimator::kAccumulationCapacity));
  return draw;
}

LiveFrameRate liveFrameRate(double visibleHourlyRate, const ViewCone& cone, double openSky, bool accelerated) {
  constexpr double kAcceleratedVisiblePerHour = 600;
  const double fieldRate = visibleHourlyRate * viewConeSkyFraction(cone);
  LiveFrameRate frame{fieldRate, 1};
  // A field rate of 10 with half the cone open shows 5 an hour, so the rate becomes 600 / 0.5 =
  // 1200 and the time scale 120.
  if (accelerated && fieldRate > 0 && fieldRate * openSky < kAcceleratedVisiblePerHour) {
    frame.ratePerHour = kAcceleratedVisiblePerHour / openSky;
  }
  if (fieldRate > 0) frame.timeScale = std::clamp(frame.ratePerHour / fieldRate, 1.0, 1e9);
  return frame;
}

MeteorSimulationState& meteorSimulationState() {
  static MeteorSimulationState state;
  return state;
}

void resetMeteorSimulationState() { meteorSimulationState() = {}; }

void accumulateForView(const MeteorShowerRecord& shower, const std::optional<HorizonDirection>& radiant,
                       const ViewCone& cone, const base::DateTime& planningTime, const MeteorCountPlace& place,
                       double openSky) {
  MeteorAnimator& animator = meteorAnimator();
  MeteorSimulationState& state = meteorSimulationState();
  // Set before the early return, so the capacity and time scale are right even when the trails are
  // kept.
  animator.capacity = MeteorAnimator::kAccumulationCapacity;
  state.timeScale = 1;
  const std::string key = shower.code + "|" + std::to_string(planningTime.millisecondsSinceEpoch() / 300000);
  const std::optional<ViewCone>& old = state.accumulationCone;
  // Compared with the cone of the last draw, not of the last frame, so small pans add up. From a
  // radius of 20 degrees, a shift of 10 or a radius of 23 redraws; zooming in alone does not.
  const bool viewUnchanged =
      old &&
      angularDistance({old->centreAltitude, old->centreAzimuth}, {cone.centreAltitude, cone.centreAzimuth}) <
          old->radius / 2 &&
      cone.radius < 1.15 * old->radius;
  if (key == state.accumulationKey && viewUnchanged) return;

  state.accumulationKey = key;
  state.accumulationCone = cone;
  resetAnimator(animator);
  const double n = expectedMeteorCount(shower, planningTime, cone, place) * openSky;
  const AccumulationDraw draw =
      accumulationDraw(n, openSky, std::uniform_real_distribution<double>(0.0, 1.0)(accumulationRandom()));
  state.accumulationCapped = draw.capped;
  if (draw.visible <= 0) {
    state.accumulatedShown = 0;
    return;
  }
  const int added = seedStreaks(animator, cone, radiant, shower, draw.seed);
  // Scales the trails added over the whole cone back to the open part: 16 added at 0.5 are
  // reported as 8.
  state.accumulatedShown = static_cast<int>(std::lround(added * openSky));
}

void updateRadiantAndRate(const MeteorShowerRecord& shower, const base::DateTime& planningTime, double latitude,
                          double longitude, std::optional<double> skyBrightness, std::int64_t wallClockMs) {
  MeteorSimulationState& state = meteorSimulationState();
  char place[64];
  std::snprintf(place, sizeof place, "%.3f|%.3f", latitude, longitude);
  const std::int64_t ms = planningTime.millisecondsSinceEpoch();
  // Rounds down for times before 1970 too: -1 ms belongs to second -1, where plain division would
  // merge it into second 0.
  const std::int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  const std::string key = shower.code + "|" + std::to_string(seconds) + "|" + place;
  // Sky brightness is not part of the key, so a change in it alone takes effect once the 2 s are
  // over.
  if (key == state.radiantKey && state.radiantComputedAtMs && wallClockMs - *state.radiantComputedAtMs < 2000) return;
  state.radiantKey = key;
  state.radiantComputedAtMs = wallClockMs;
  const HorizonDirection radiant = computeRadiantPosition(shower, planningTime, latitude, longitude);
  state.radiant = radiant;
  state.visibleRate =
      radiant.altitude > 0 ? visibleHourlyRate(shower, planningTime, skyBrightness, latitude, longitude) : 0;
}

}  // namespace orvane::planning
