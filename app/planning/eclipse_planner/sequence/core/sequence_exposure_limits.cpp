#include "planning/eclipse_planner/sequence/core/sequence_exposure_limits.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {
namespace {

bool positiveFinite(double x) { return std::isfinite(x) && x > 0; }

}  // namespace

std::optional<ExposureLimits> settingsExposureLimits(const ExposureLimitSettings& s) {
  const double longest = s.tracker ? s.trackerLongest : s.longestShutter;
  if (!positiveFinite(s.widestAperture) || !positiveFinite(s.narrowestAperture) ||
      !positiveFinite(s.shortestShutter) || !positiveFinite(longest) || s.isoFloor <= 0 || s.isoMaxUsable <= 0 ||
      s.isoCeiling <= 0) {
    return std::nullopt;
  }
  return ExposureLimits{s.widestAperture, s.narrowestAperture, s.isoFloor, s.isoMaxUsable,
                        s.isoCeiling,     s.shortestShutter,   longest};
}

std::optional<ExposureLimits> cutToSubjectMotion(const ExposureLimits& limits, bool tracker,
                                                 const common::ExposureSubjectSet& selected, double focalLengthMm,
                                                 std::optional<double> noTrackerLimit) {
  using common::ExposureSubject;
  if (tracker) return limits;
  const auto has = [&](ExposureSubject subject) {
    return std::find(selected.begin(), selected.end(), subject) != selected.end();
  };
  ExposureLimits cut = limits;
  if ((has(ExposureSubject::sun) || has(ExposureSubject::moon)) && noTrackerLimit) {
    cut.longestShutter = std::min(cut.longestShutter, *noTrackerLimit);
  }
  if (has(ExposureSubject::milkyWay) && std::isfinite(focalLengthMm) && focalLengthMm > 0) {
    cut.longestShutter = std::min(cut.longestShutter, milkyWayShutterLimit(focalLengthMm));
  }
  if (!(cut.longestShutter >= cut.shortestShutter)) return std::nullopt;
  return cut;
}

double milkyWayShutterLimit(double focalLengthMm) {
  if (!(focalLengthMm > 0)) return 30;
  return std::clamp(500 / focalLengthMm, 1.0 / 8000, 30.0);
}

std::optional<SubjectShutterLimits> subjectShutterLimits(bool tracker, double focalLengthMm,
                                                         std::optional<double> noTrackerLimit) {
  if (tracker) return std::nullopt;
  const double milkyWay = milkyWayShutterLimit(focalLengthMm);
  return SubjectShutterLimits{milkyWay, noTrackerLimit.value_or(milkyWay)};
}

double rowLongestShutter(const ExposureLimits& limits, std::span<const SubjectLight> lights,
                         const std::optional<SubjectShutterLimits>& subjectLimits) {
  using common::ExposureSubject;
  double longest = limits.longestShutter;
  if (subjectLimits) {
    for (const SubjectLight& light : lights) {
      switch (light.subject) {
        case ExposureSubject::sun:
        case ExposureSubject::moon: longest = std::min(longest, subjectLimits->sunAndMoon); break;
        case ExposureSubject::milkyWay: longest = std::min(longest, subjectLimits->milkyWay); break;
        case ExposureSubject::background: break;
      }
    }
  }
  return std::max(longest, limits.shortestShutter);
}

ExposureConstraints scheduleRowConstraints(const ExposureLimits& limits, double baseAperture, int baseIso,
                                           double longestShutter, int priority) {
  ExposureConstraints c;
  c.shortestShutter = limits.shortestShutter;
  c.longestShutter = longestShutter;
  c.narrowestAperture = std::max(limits.widestAperture, limits.narrowestAperture);
  c.widestAperture = std::min(limits.widestAperture, limits.narrowestAperture);
  // Ordered before clamping: a user may have set the bounds the wrong way round.
  c.baseAperture = std::clamp(baseAperture, c.widestAperture, c.narrowestAperture);
  c.lowestIso = std::min(limits.isoFloor, limits.isoCeiling);
  c.highestIso = std::max(limits.isoFloor, limits.isoCeiling);
  c.baseIso = std::clamp(baseIso, c.lowestIso, c.highestIso);
  c.usableIso = std::clamp(limits.usableIso, c.lowestIso, c.highestIso);
  c.priority = priority;
  return c;
}

}  // namespace orvane::planning
