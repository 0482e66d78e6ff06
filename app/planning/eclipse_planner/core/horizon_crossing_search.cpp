/*
 * Finds when an altitude first crosses 0 within an interval of Unix milliseconds. The set and rise
 * searches share one routine and differ only in the condition they hand it, so both scan in steps
 * and then halve the step where the condition turns true. The body-level functions wrap the
 * engine's altitude for a place as a function of time and pass it to the same searches.
 */
#include "planning/eclipse_planner/core/horizon_crossing_search.h"

#include <algorithm>
#include <stdexcept>

#include "astronomy/engine/sun_shortcuts.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kStepMs = 60000;
// Halving 60000 ms 15 times leaves a gap of at most 2 ms.
constexpr int kHalvings = 15;

// The first moment after `from` where `reached` holds, when it does not hold at `from`.
std::optional<std::int64_t> firstMomentBetween(const AltitudeAtMillis& altitude, std::int64_t from, std::int64_t to,
                                               const std::function<bool(double)>& reached) {
  // A condition that already holds has no crossing to find here, so a body that is down at the
  // start gives no set time.
  if (reached(altitude(from))) return std::nullopt;
  std::int64_t before = from;
  while (before < to) {
    // The last step is cut at `to`, so no moment after the interval is tested or returned.
    const std::int64_t after = std::min(before + kStepMs, to);
    if (reached(altitude(after))) {
      std::int64_t lo = before;
      std::int64_t hi = after;
      // The condition stays false at `lo` and true at `hi` through the halvings, which is why `hi`
      // is the answer.
      for (int i = 0; i < kHalvings && hi - lo > 1; ++i) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (reached(altitude(mid)) ? hi : lo) = mid;
      }
      return hi;
    }
    before = after;
  }
  return std::nullopt;
}

AltitudeAtMillis altitudeOf(astro::Body body, double latitude, double longitude) {
  if (body == astro::Body::Sun) {
    // The place is captured by value because the returned function outlives this call's
    // parameters.
    return [=](std::int64_t ms) { return astro::sunAltitudeAt(ms, latitude, longitude); };
  }
  if (body == astro::Body::Moon) {
    return [=](std::int64_t ms) { return astro::moonAltitudeAt(ms, latitude, longitude); };
  }
  throw std::invalid_argument("horizon crossings are searched for the Sun and the Moon only");
}

}  // namespace

std::optional<std::int64_t> firstSetBetween(const AltitudeAtMillis& altitude, std::int64_t from, std::int64_t to) {
  return firstMomentBetween(altitude, from, to, [](double a) { return a <= 0; });
}

std::optional<std::int64_t> firstRiseBetween(const AltitudeAtMillis& altitude, std::int64_t from, std::int64_t to) {
  return firstMomentBetween(altitude, from, to, [](double a) { return a > 0; });
}

std::optional<std::int64_t> bodySetBetween(astro::Body body, std::int64_t from, std::int64_t to, double latitude,
                                           double longitude) {
  return firstSetBetween(altitudeOf(body, latitude, longitude), from, to);
}

std::optional<std::int64_t> moonRiseBetween(std::int64_t from, std::int64_t to, double latitude, double longitude) {
  return firstRiseBetween(altitudeOf(astro::Body::Moon, latitude, longitude), from, to);
}

}  // namespace orvane::planning
