#include "astronomy/sky/milky_way_band_inclination.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "astronomy/engine/sky_point.h"
#include "base/zoned_date_time.h"

namespace orvane::astro::sky {

namespace {

constexpr std::int64_t kPoleStep = 30'000;         // 30 s
constexpr std::int64_t kPoleResolution = 1'000;    // 1 s
constexpr std::int64_t kStepResolution = 100;      // 100 ms
constexpr double kStepTolerance = 0.1;             // degrees
constexpr int kPlanePointCount = 72;               // every 5 degrees of galactic longitude

// The sky point lists this thread computes (the galactic plane every 5
// degrees and its north pole); each remembers its last instant.
struct BandLists {
  SkyPointList plane;  // point 0 is the galactic centre
  SkyPointList pole;
  BandLists() {
    for (int i = 0; i < kPlanePointCount; ++i) plane.points.push_back(skyPointFromGalactic(5.0 * i, 0));
    pole.points.push_back(skyPointFromGalactic(0, 90));
  }
};

// On the heap: the thread's own storage stays a pointer.
BandLists& bandLists() {
  thread_local std::unique_ptr<BandLists> lists;
  if (!lists) lists = std::make_unique<BandLists>();
  return *lists;
}

std::vector<double> altAzOf(SkyPointList& list, std::int64_t time, double latitude, double longitude) {
  return skyPointsAltAzAt(list, base::ZonedDateTime::fromMillisecondsSinceEpoch(time), latitude, longitude);
}

// floor((a + b) / 2) for instants of either sign.
std::int64_t floorMidpoint(std::int64_t a, std::int64_t b) {
  const std::int64_t sum = a + b;
  return sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
}

struct InclinationEnd {
  std::int64_t time;
  double inclination;
};

InclinationEnd endAt(std::int64_t time, double latitude, double longitude) {
  return {time, bandInclination(time, latitude, longitude)};
}

// The moment near `target` between the two ends (the target lies between
// their inclinations): halving the pair that keeps the target between its
// ends, until within the tolerance or a half-step under 100 ms.
InclinationEnd refineStep(double target, InclinationEnd a, InclinationEnd b, double latitude, double longitude) {
  InclinationEnd m = endAt(floorMidpoint(a.time, b.time), latitude, longitude);
  while (std::abs(target - m.inclination) > kStepTolerance) {
    if ((a.inclination - target) * (m.inclination - target) <= 0) {
      b = m;
    } else {
      a = m;
    }
    const InclinationEnd n = endAt(floorMidpoint(a.time, b.time), latitude, longitude);
    const bool done = n.time - a.time < kStepResolution;
    m = n;
    if (done) break;
  }
  return m;
}

}  // namespace

double galacticPoleAltitude(std::int64_t time, double latitude, double longitude) {
  return altAzOf(bandLists().pole, time, latitude, longitude)[1];
}

double bandInclination(std::int64_t time, double latitude, double longitude) {
  const double poleAltitude = galacticPoleAltitude(time, latitude, longitude);
  if (poleAltitude == 0) return 90;
  return 90 - std::abs(poleAltitude);
}

GalacticPlaneSummary summariseGalacticPlane(std::span<const double> pairs) {
  double highestAzimuth = 0;
  double highestAltitude = 0;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    if (pairs[i + 1] > highestAltitude) {
      highestAzimuth = pairs[i];
      highestAltitude = pairs[i + 1];
    }
  }
  const double centreAzimuth = pairs.size() >= 2 ? pairs[0] : 0;
  const double centreAltitude = pairs.size() >= 2 ? pairs[1] : 0;
  return {-1, highestAzimuth, highestAltitude, -1, centreAzimuth, centreAltitude};
}

GalacticPlaneSummary sampleMilkyWayBand(std::int64_t time, double latitude, double longitude) {
  GalacticPlaneSummary summary = summariseGalacticPlane(altAzOf(bandLists().plane, time, latitude, longitude));
  summary[2] = bandInclination(time, latitude, longitude);
  return summary;
}

std::vector<double> findVerticalBand(const MilkyWaySample& sampleA, const MilkyWaySample& sampleB, double latitude,
                                     double longitude) {
  const std::int64_t last = std::max(sampleA.time, sampleB.time);
  std::int64_t s = std::min(sampleA.time, sampleB.time);
  double g = galacticPoleAltitude(s, latitude, longitude);
  std::optional<std::pair<std::int64_t, std::int64_t>> bracket;
  for (s += kPoleStep; s <= last; s += kPoleStep) {
    const double v = galacticPoleAltitude(s, latitude, longitude);
    // A pole already on the horizon brackets the first step.
    if (g == 0 || g * v <= 0) {
      bracket = {s - kPoleStep, s};
      break;
    }
    g = v;
  }
  if (!bracket) return {};

  auto [l, r] = *bracket;
  double o = galacticPoleAltitude(l, latitude, longitude);
  while (r - l > kPoleResolution) {
    const std::int64_t m = floorMidpoint(l, r);
    const double at = galacticPoleAltitude(m, latitude, longitude);
    if (o != 0 && o * at > 0) {
      l = m;
      o = at;
    } else {
      r = m;
    }
  }
  const std::int64_t t = floorMidpoint(l, r);
  const GalacticPlaneSummary band = sampleMilkyWayBand(t, latitude, longitude);
  return {static_cast<double>(t), band[1], 90, band[4], band[5]};
}

void refineInclinationSteps(std::int64_t windowStart, const MilkyWaySample& sampleA, const MilkyWaySample& sampleB,
                            std::vector<MilkyWaySample>& out, double latitude, double longitude) {
  InclinationEnd a{sampleA.time, sampleA.inclination};
  InclinationEnd b{sampleB.time, sampleB.inclination};
  if (b.time < a.time) std::swap(a, b);
  const int ka = static_cast<int>(std::floor(a.inclination / 10));
  const int kb = static_cast<int>(std::floor(b.inclination / 10));
  for (int k = std::max(ka, kb); k > std::min(ka, kb); --k) {
    if (k == 9) continue;  // 90 is the vertical band, found on its own
    const InclinationEnd m = refineStep(10.0 * k, a, b, latitude, longitude);
    const GalacticPlaneSummary band = sampleMilkyWayBand(m.time, latitude, longitude);
    out.push_back(MilkyWaySample{.time = m.time,
                                 .offset = m.time - windowStart,
                                 .centreAzimuth = band[4],
                                 .centreAltitude = band[5],
                                 .inclination = m.inclination});
    // The lower steps lie between the found moment and the lower end.
    if (ka < kb) {
      b = m;
    } else {
      a = m;
    }
  }
}

EventType milkyWayShapeEvent(const MilkyWaySample& sample) {
  if (sample.vertical) return EventType::MilkyWayVertical;
  if (sample.centreRise) return EventType::MilkyWayCenterRise;
  if (sample.centreSet) return EventType::MilkyWayCenterSet;
  if (!std::isfinite(sample.inclination)) return EventType::None;
  const bool r = sample.reverse;
  switch (static_cast<int>(std::round(sample.inclination))) {
    case 10: return r ? EventType::MilkyWayReverseArchAt10 : EventType::MilkyWayArchAt10;
    case 20: return r ? EventType::MilkyWayReverseArchAt20 : EventType::MilkyWayArchAt20;
    case 30: return r ? EventType::MilkyWayReverseArchAt30 : EventType::MilkyWayArchAt30;
    case 40: return r ? EventType::MilkyWayReverseArchAt40 : EventType::MilkyWayArchAt40;
    case 50: return r ? EventType::MilkyWayReverseArchAt50 : EventType::MilkyWayArchAt50;
    case 60: return r ? EventType::MilkyWayReverseAt60 : EventType::MilkyWayAt60;
    case 70: return r ? EventType::MilkyWayReverseAt70 : EventType::MilkyWayAt70;
    case 80: return r ? EventType::MilkyWayReverseAt80 : EventType::MilkyWayAt80;
    default: return EventType::None;
  }
}

}  // namespace orvane::astro::sky
