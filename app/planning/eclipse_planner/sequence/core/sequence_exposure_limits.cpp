/*
 * Derives the exposure bounds of a schedule and finds settings inside them. A request is narrowed
 * by the camera's ranges, then by its offered or present values, then by the interval; the
 * resulting limits are what solving, snapping and checking work with. A second path shortens the
 * longest shutter for moving subjects and packs the limits into solver constraints for one row. An
 * empty result means that no exposure is possible when narrowing or solving, but that no motion
 * limit applies in the sky and subject shutter functions.
 */
#include "planning/eclipse_planner/sequence/core/sequence_exposure_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace orvane::planning {
namespace {

bool positiveFinite(double x) { return std::isfinite(x) && x > 0; }

// The real maximum and minimum that pass a NaN on, so that a camera range
// that is not a number leaves no limits.
double maxOrNan(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : std::max(a, b); }
double minOrNan(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : std::min(a, b); }

// Working bounds of one axis.
template <typename T>
struct Bounds {
  T lower;
  T upper;
};

// Bounds that do not overlap the range come out upside down and are passed on like that;
// narrowExposureLimits rejects them later.
template <typename T>
void intersect(Bounds<T>& bounds, const std::optional<camera::CameraValueRange<T>>& range) {
  if (!range) return;
  // Plain std::max(lower, NaN) would return lower and hide a bad camera range, so floating-point
  // axes need the NaN-aware versions.
  if constexpr (std::is_floating_point_v<T>) {
    bounds.lower = maxOrNan(bounds.lower, range->minimum);
    bounds.upper = minOrNan(bounds.upper, range->maximum);
  } else {
    bounds.lower = std::max(bounds.lower, range->minimum);
    bounds.upper = std::min(bounds.upper, range->maximum);
  }
}

// One axis narrowed to the camera: its present value when its mode sets the
// axis, else the offered values inside the bounds. False when nothing is left.
template <typename T>
bool narrowToCamera(Bounds<T>& bounds, const std::vector<T>& offered, std::optional<bool> writable,
                    std::optional<T> present) {
  // An unset flag does not equal false, so an axis whose writability is unknown is treated as
  // adjustable.
  if (writable == false) {
    // The negated range test also refuses a present value that is NaN.
    if (!present || !(*present >= bounds.lower && *present <= bounds.upper)) return false;
    bounds = {*present, *present};
    return true;
  }
  // Without a list there is nothing to snap the bounds to, so they stay as the ranges left them.
  if (offered.empty()) return true;
  const auto first =
      std::find_if(offered.begin(), offered.end(), [&](T v) { return v >= bounds.lower && v <= bounds.upper; });
  if (first == offered.end()) return false;
  const auto last =
      std::find_if(offered.rbegin(), offered.rend(), [&](T v) { return v >= bounds.lower && v <= bounds.upper; });
  // The first and last matches become the bounds, which relies on an ascending list. Offered f/2,
  // 2.8, 4, 5.6 and 8 within 2.5..6 give 2.8..5.6.
  bounds = {*first, *last};
  return true;
}

// Keeps the list's order, on which closestValue depends for ties. An empty result tells
// solveSnappedExposure that the axis has no usable list.
template <typename T>
std::vector<T> insideBounds(const std::vector<T>& values, T lower, T upper) {
  std::vector<T> inside;
  for (const T v : values) {
    if (v >= lower && v <= upper) inside.push_back(v);
  }
  return inside;
}

// Saturates at the ends of int, so a huge 64-bit ISO cannot wrap round to a small or negative one.
int isoAsInt(std::int64_t iso) {
  return static_cast<int>(
      std::clamp<std::int64_t>(iso, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

bool withinLimits(const ExposureLimits& limits, std::int64_t iso, double fNumber, double shutterSeconds) {
  return iso >= limits.minIso && iso <= limits.maxIso && std::isfinite(fNumber) && fNumber >= limits.minFNumber &&
         fNumber <= limits.maxFNumber && std::isfinite(shutterSeconds) && shutterSeconds >= limits.minShutterSeconds &&
         shutterSeconds <= limits.maxShutterSeconds;
}

std::optional<ExposureLimits> narrowExposureLimits(const ExposureLimitRequest& r, const CameraExposureOffer* offer) {
  // Passing these tests also establishes minIso <= isoCeiling <= maxIso before the camera is
  // consulted.
  if (!positiveFinite(r.minFNumber) || !positiveFinite(r.maxFNumber) || !positiveFinite(r.minShutterSeconds) ||
      !positiveFinite(r.maxShutterSeconds) || !positiveFinite(r.intervalS) || r.minIso <= 0 ||
      r.isoCeiling < r.minIso || r.maxIso < r.isoCeiling || r.maxFNumber < r.minFNumber ||
      r.maxShutterSeconds < r.minShutterSeconds) {
    return std::nullopt;
  }
  Bounds<double> aperture{r.minFNumber, r.maxFNumber};
  Bounds<std::int64_t> iso{r.minIso, r.maxIso};
  Bounds<double> shutter{r.minShutterSeconds, r.maxShutterSeconds};
  if (offer) {
    // The ranges go first so that the lists below are filtered against bounds that already respect
    // them.
    intersect(aperture, offer->apertureRange);
    intersect(iso, offer->isoRange);
    intersect(shutter, offer->shutterRange);
    if (const auto& c = offer->choices) {
      if (!narrowToCamera(aperture, c->apertureChoices, c->apertureWritable, offer->presentFNumber) ||
          !narrowToCamera(iso, c->isoChoices, c->isoWritable, offer->presentIso) ||
          !narrowToCamera(shutter, c->shutterChoices, c->shutterWritable, offer->presentShutterSeconds)) {
        return std::nullopt;
      }
    }
  }
  // An overhead below 1 ms counts as none. The defaults reserve 600 + 150 = 750 ms of 5 s, so the
  // longest shutter becomes 4.25 s although 30 s was asked for.
  const double allowanceMs = r.overheadMs < 1 ? 150.0 : r.overheadMs + 150.0;
  // This cut comes after the lists, so the upper bound may lie between two offered shutter times;
  // solveSnappedExposure filters the list against it again. An interval shorter than the allowance
  // makes the bound negative and leaves no limits.
  shutter.upper = minOrNan(shutter.upper, r.intervalS - allowanceMs / 1000);
  // Written as "not in order" so that a NaN bound also leaves no limits.
  if (!(aperture.lower <= aperture.upper) || iso.upper < iso.lower || !(shutter.lower <= shutter.upper)) {
    return std::nullopt;
  }
  const int minIso = isoAsInt(iso.lower);
  const int maxIso = isoAsInt(iso.upper);
  // The camera may have moved the ISO bounds past the requested ceiling. With a camera maximum of
  // 3200, a ceiling of 6400 drops to 3200, which keeps the three values in order.
  return ExposureLimits{aperture.lower, aperture.upper, minIso,       std::clamp(r.isoCeiling, minIso, maxIso),
                        maxIso,         shutter.lower,  shutter.upper};
}

std::optional<ExposureTriple> solveSnappedExposure(const std::optional<ExposureLimits>& limits,
                                                   const ExposureSnap* source, int userIso, int priorityMode, double ev,
                                                   double userAperture) {
  if (!limits) return std::nullopt;
  const ExposureLimits& l = *limits;
  // std::clamp requires ordered bounds, so limits passed in must have each minimum at or below its
  // maximum, as narrowExposureLimits ensures.
  const double aperture = std::clamp(userAperture, l.minFNumber, l.maxFNumber);
  const int iso = std::clamp(userIso, l.minIso, l.maxIso);
  const ExposureTriple solved = solveExposure(iso, ev, aperture,
                                              {l.minFNumber, l.maxFNumber, l.minIso, l.isoCeiling, l.maxIso,
                                               l.maxShutterSeconds, l.minShutterSeconds, priorityMode});
  std::vector<double> apertures;
  std::vector<std::int64_t> isos;
  std::vector<double> shutters;
  if (source && source->choices) {
    const camera::CameraExposureChoices& c = *source->choices;
    apertures = insideBounds(c.apertureChoices, l.minFNumber, l.maxFNumber);
    isos = insideBounds<std::int64_t>(c.isoChoices, l.minIso, l.maxIso);
    shutters = insideBounds(c.shutterChoices, l.minShutterSeconds, l.maxShutterSeconds);
  }
  // An axis that an offered value inside the limits replaces is checked after
  // snapping only: the solver's rounding to marked values can fall just past
  // an offered bound (f/2.8 against a camera's f/2.83), which would leave the
  // frame without an exposure the camera can take.
  const ExposureTriple checked{isos.empty() ? solved.iso : l.minIso, apertures.empty() ? solved.fNumber : l.minFNumber,
                               shutters.empty() ? solved.shutterSeconds : l.minShutterSeconds, 0};
  // A lower bound put in above passes by itself when the limits are ordered, so this tests just
  // the axes without a usable list.
  if (!withinLimits(l, checked.iso, checked.fNumber, checked.shutterSeconds)) return std::nullopt;
  if (!source) return solved;
  ExposureTriple snapped = source->snap(solved);
  // The list values are chosen from the solved exposure, not from the snapped one, so the source's
  // own rounding cannot pull the choice to a different entry.
  if (!apertures.empty()) snapped.fNumber = closestValue<double>(apertures, solved.fNumber);
  if (!isos.empty()) snapped.iso = isoAsInt(closestValue<std::int64_t>(isos, solved.iso));
  if (!shutters.empty()) snapped.shutterSeconds = closestValue<double>(shutters, solved.shutterSeconds);
  // An axis without a usable list keeps the source's rounding, which may have carried it past a
  // bound.
  if (!withinLimits(l, snapped.iso, snapped.fNumber, snapped.shutterSeconds)) return std::nullopt;
  // The residual is cleared, not recomputed for the rounded settings; the return without a source
  // keeps what solveExposure set.
  snapped.residualEv = 0;
  return snapped;
}

std::optional<double> skyShutterLimit(bool tracker, const common::ExposureSubjectSet& selected, double focalLengthMm,
                                      std::optional<double> noTrackerLimit) {
  using common::ExposureSubject;
  if (tracker) return std::nullopt;
  const auto has = [&](ExposureSubject subject) {
    return std::find(selected.begin(), selected.end(), subject) != selected.end();
  };
  std::optional<double> limit;
  // noTrackerLimit may be empty itself; the limit then stays empty and a Milky Way value below
  // stands alone.
  if (has(ExposureSubject::sun) || has(ExposureSubject::moon)) limit = noTrackerLimit;
  // The focal length is tested here because milkyWayShutterLimit answers 30 s for an unusable one,
  // which would then count as a real limit.
  if (has(ExposureSubject::milkyWay) && std::isfinite(focalLengthMm) && focalLengthMm > 0) {
    const double milkyWay = milkyWayShutterLimit(focalLengthMm);
    limit = limit ? std::min(*limit, milkyWay) : milkyWay;
  }
  return limit;
}

double milkyWayShutterLimit(double focalLengthMm) {
  // Written as a negation so that NaN takes this branch too and never reaches the clamp.
  if (!(focalLengthMm > 0)) return 30;
  // A 20 mm lens gives 25 s; a 10 mm lens would give 50 s and is held to 30.
  return std::clamp(500 / focalLengthMm, 1.0 / 8000, 30.0);
}

std::optional<SubjectShutterLimits> subjectShutterLimits(bool tracker, double focalLengthMm,
                                                         std::optional<double> noTrackerLimit) {
  if (tracker) return std::nullopt;
  const double milkyWay = milkyWayShutterLimit(focalLengthMm);
  // Both limits are filled in whatever the subjects are; rowLongestShutter later applies the ones
  // that match a row's lights.
  return SubjectShutterLimits{milkyWay, noTrackerLimit.value_or(milkyWay)};
}

double rowLongestShutter(const ExposureLimits& limits, std::span<const SubjectLight> lights,
                         const std::optional<SubjectShutterLimits>& subjectLimits) {
  using common::ExposureSubject;
  double longest = limits.maxShutterSeconds;
  if (subjectLimits) {
    // Each light can only lower the value, so neither the order of the lights nor a repeated
    // subject changes the result.
    for (const SubjectLight& light : lights) {
      switch (light.subject) {
        case ExposureSubject::sun:
        case ExposureSubject::moon: longest = std::min(longest, subjectLimits->sunAndMoon); break;
        case ExposureSubject::milkyWay: longest = std::min(longest, subjectLimits->milkyWay); break;
        case ExposureSubject::background: break;
      }
    }
  }
  // The shortest shutter wins over a motion limit: a 0.5 s limit with a shortest shutter of 1 s
  // gives 1 s, so the row's shutter range cannot turn upside down.
  return std::max(longest, limits.minShutterSeconds);
}

ExposureConstraints scheduleRowConstraints(const ExposureLimits& limits, double baseAperture, int baseIso,
                                           double longestShutter, int priority) {
  ExposureConstraints c;
  c.shortestShutter = limits.minShutterSeconds;
  // Taken as given, so the caller must pass a value no shorter than the shortest shutter, as
  // rowLongestShutter returns.
  c.longestShutter = longestShutter;
  // A larger f-number is a smaller opening, hence the maximum for the narrowest aperture.
  c.narrowestAperture = std::max(limits.minFNumber, limits.maxFNumber);
  c.widestAperture = std::min(limits.minFNumber, limits.maxFNumber);
  // Ordered before clamping: a user may have set the bounds the wrong way round.
  c.baseAperture = std::clamp(baseAperture, c.widestAperture, c.narrowestAperture);
  c.lowestIso = std::min(limits.minIso, limits.maxIso);
  c.highestIso = std::max(limits.minIso, limits.maxIso);
  c.baseIso = std::clamp(baseIso, c.lowestIso, c.highestIso);
  // Clamped against the ordered bounds, not the raw ones, because std::clamp is undefined when its
  // lower bound exceeds the upper.
  c.usableIso = std::clamp(limits.isoCeiling, c.lowestIso, c.highestIso);
  c.priority = priority;
  return c;
}

}  // namespace orvane::planning
