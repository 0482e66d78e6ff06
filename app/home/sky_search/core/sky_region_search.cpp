#include "home/sky_search/core/sky_region_search.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "home/sky_search/core/framing_reach.h"
#include "home/sky_search/core/search_result_merge.h"
#include "home/sky_search/core/sky_crossing.h"

namespace orvane::home {
namespace {

using base::Duration;
using base::ZonedDateTime;

ZonedDateTime later(const ZonedDateTime& t, Duration d) {
  return ZonedDateTime(t.microsecondsSinceEpoch() + d.inMicroseconds(), t.offsetSeconds());
}

bool isAfter(const ZonedDateTime& a, const ZonedDateTime& b) {
  return a.microsecondsSinceEpoch() > b.microsecondsSinceEpoch();
}

constexpr double kRadians = std::numbers::pi / 180.0;
constexpr double kDegrees = 180.0 / std::numbers::pi;

template <typename Entries>
auto findEntry(Entries& entries, const std::string& name) {
  return std::find_if(entries.begin(), entries.end(), [&](const SkyRegionBest& e) { return e.name == name; });
}

bool holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

DeclinationBand framingDeclinationBand(const common::SkyFraming& given, double latitude) {
  common::SkyFraming framing = given;
  if (!framing.rectangular) {
    // The box around a circle: its radius in altitude and, across, the
    // asin(sin r / cos altitude) of azimuth that a circle of great-circle
    // radius r spans; every azimuth once it holds the zenith or the nadir.
    const double r = framing.halfWidth;
    framing.rectangular = true;
    framing.halfHeight = r;
    const double across = std::sin(r * kRadians) / std::cos(framing.centreAltitude * kRadians);
    framing.halfWidth = std::abs(framing.centreAltitude) + r >= 90 || !(across < 1)
                            ? 180.0
                            : std::asin(across) * kDegrees;
  }
  double lowest = 90;
  double highest = -90;
  const double sinLat = std::sin(latitude * kRadians);
  const double cosLat = std::cos(latitude * kRadians);
  for (int i = 0; i <= 8; ++i) {
    const double azimuth = framing.centreAzimuth - framing.halfWidth + framing.halfWidth * 2 * i / 8.0;
    for (int j = 0; j <= 8; ++j) {
      const double altitude = framing.centreAltitude - framing.halfHeight + framing.halfHeight * 2 * j / 8.0;
      const double s = std::sin(altitude * kRadians) * sinLat +
                       std::cos(altitude * kRadians) * cosLat * std::cos(azimuth * kRadians);
      const double declination = std::asin(std::clamp(s, -1.0, 1.0)) * kDegrees;
      lowest = std::min(lowest, declination);
      highest = std::max(highest, declination);
    }
  }
  // The grid misses a celestial pole that lies inside the framing between its
  // points, and with it the stars around the pole.
  if (common::isInsideFraming(framing, {0, latitude})) highest = 90;
  if (common::isInsideFraming(framing, {180, -latitude})) lowest = -90;
  return {lowest - 0.5, highest + 0.5};
}

SkyRegionSearch::SkyRegionSearch(const SkySampler& sampler, SkyRegionQuery query)
    : sampler_(sampler),
      query_(std::move(query)),
      end_(later(query_.start, query_.span)),
      time_(query_.start),
      oneShotHorizon_(query_.fixedObjectsWholeSpan ? end_ : later(query_.start, Duration::days(1))) {
  const Duration step = query_.target == SkySearchTarget::sky ? kSkyStep : kSunMoonStep;
  totalSteps_ = std::max<std::int64_t>(1, query_.span.inMicroseconds() / step.inMicroseconds());
  if (query_.target != SkySearchTarget::moon) query_.phaseAllowed = nullptr;
  if (query_.target == SkySearchTarget::sky) {
    const DeclinationBand band = framingDeclinationBand(query_.framing, query_.latitude);
    const auto outside = [&](const NamedStar& s) { return !band.contains(s.declination); };
    std::erase_if(query_.selection.stars, outside);
    std::erase_if(query_.selection.deepSky, outside);
    objects_ = sampler_.skyObjects(query_.selection);
    nextLook_.assign(objects_.size(), std::numeric_limits<std::int64_t>::min());
  }
  // A span shorter than one step holds no step.
  if (query_.span < step) {
    finished_ = true;
    tellProgress(1.0);
  }
}

bool SkyRegionSearch::runFor(std::chrono::steady_clock::duration budget) {
  const auto started = std::chrono::steady_clock::now();
  while (!finished_) {
    const bool ended = query_.target == SkySearchTarget::sky ? skyStep() : sunMoonStep();
    if (ended) break;
    if (std::chrono::steady_clock::now() - started > budget) return false;
  }
  return true;
}

void SkyRegionSearch::tellProgress(double fraction) const {
  if (query_.progress) query_.progress(std::clamp(fraction, 0.0, 1.0));
}

bool SkyRegionSearch::sunMoonStep() {
  const auto sampleAt = [this](const ZonedDateTime& t) {
    return sampler_.sampleAt(query_.target, t, query_.latitude, query_.longitude);
  };
  // The refinement reads positions only.
  const SkySampleAtTime positionAt = [this](const ZonedDateTime& t) {
    return sampler_.positionAt(query_.target, t, query_.latitude, query_.longitude);
  };
  if (!previous_) previous_ = sampleAt(query_.start);
  const ZonedDateTime next = later(previous_->time, kSunMoonStep);
  const ZonedDateTime stepTime = isAfter(next, end_) ? end_ : next;
  TimedSkySample current = sampleAt(stepTime);
  const SkySample& a = previous_->sample;
  const SkySample& b = current.sample;

  // The disc's centre must keep off the edges by its radius; the crossing
  // itself is found against the framing as given, so a disc that only grazes
  // it is still refined.
  common::SkyFraming region = query_.framing;
  if (region.wholeDisc) {
    const double radius = std::max(a.discRadius, b.discRadius);
    const double altitude = std::abs(a.altitude) >= std::abs(b.altitude) ? a.altitude : b.altitude;
    if (radius > 0) region = common::shrinkFramingForDisc(region, radius, altitude);
  }
  bool phasePasses = true;
  if (query_.phaseAllowed && a.moonPhaseAngle && b.moonPhaseAngle) {
    phasePasses = query_.phaseAllowed(*a.moonPhaseAngle) || query_.phaseAllowed(*b.moonPhaseAngle);
  }
  std::optional<SkyCrossing> crossing = stepCrossing(query_.framing, a, b);
  if (!crossing && phasePasses) crossing = bentTrackCrossing(positionAt, region, *previous_, current);
  if (crossing && phasePasses) {
    for (SkySearchResult& found : refineSearchStep(positionAt, region, *previous_, current, *crossing)) {
      results_.push_back(std::move(found));
    }
  }
  ++stepsDone_;
  if (stepsDone_ % kProgressEvery == 0) tellProgress(static_cast<double>(stepsDone_) / totalSteps_);
  if (stepTime == end_) {
    finishSunMoon();
    return true;
  }
  previous_ = std::move(current);
  return false;
}

void SkyRegionSearch::finishSunMoon() {
  tellProgress(1.0);
  results_ = mergeSearchResults(query_.framing, std::move(results_));
  finished_ = true;
}

bool SkyRegionSearch::report(const SkyRegionBest& entry, bool oneShot) {
  results_.push_back(SkySearchResult{entry.name, entry.bestTime, entry.bestTime, entry.bestTime, entry.azimuth,
                                     entry.altitude});
  if (oneShot) reported_.push_back(entry.name);
  if (results_.size() < kMaxSkyResults) return false;
  finished_ = true;
  return true;
}

bool SkyRegionSearch::skyStep() {
  if (isAfter(time_, end_)) {
    finishSky();
    return true;
  }
  const ZonedDateTime t = time_;
  const std::int64_t now = t.microsecondsSinceEpoch();
  const bool afterHorizon = isAfter(t, oneShotHorizon_);
  if (now > darkSureUntil_) {
    const double sunAltitude =
        sampler_.sampleAt(SkySearchTarget::sun, t, query_.latitude, query_.longitude).sample.altitude;
    dark_ = sunAltitude < kDarknessAltitude;
    // Until the Sun could have reached the darkness altitude, it stays on its side.
    darkSureUntil_ = now + secondsShortOf(std::abs(sunAltitude - kDarknessAltitude)) * 1'000'000;
  }

  std::vector<std::string> insideRecurring;
  std::vector<std::string> insideOneShot;
  for (std::size_t i = 0; dark_ && i < objects_.size(); ++i) {
    const SkyObject& object = objects_[i];
    const bool oneShot = object.mode() == SkySampleMode::oneShot;
    // Past the one-shot horizon the stars and deep-sky objects are not looked at again.
    if (oneShot && (oneShotOver_ || afterHorizon || holds(reported_, object.label))) continue;
    if (now < nextLook_[i]) continue;
    const SkySample row = sampler_.sampleSkyObject(object, t, query_.latitude, query_.longitude);
    const common::SkyFraming region = framingWithExtent(query_.framing, row);
    if (!common::isInsideFraming(region, row.direction())) {
      nextLook_[i] = now + (1 + secondsSurelyOutside(region, row.direction())) * 1'000'000;
      continue;
    }
    const double separation = common::angularDistance(query_.framing.centre(), row.direction());
    (oneShot ? insideOneShot : insideRecurring).push_back(row.label);
    std::vector<SkyRegionBest>& entries = oneShot ? oneShot_ : recurring_;
    auto entry = findEntry(entries, row.label);
    if (entry == entries.end()) {
      entries.push_back(SkyRegionBest{row.label, t, t, row.azimuth, row.altitude, separation});
      continue;
    }
    // On equal separations the later moment wins.
    if (separation <= entry->separation) {
      entry->bestTime = t;
      entry->azimuth = row.azimuth;
      entry->altitude = row.altitude;
      entry->separation = separation;
    }
  }

  if (oneShotOver_ || !afterHorizon) {
    for (auto it = oneShot_.begin(); it != oneShot_.end();) {
      if (holds(insideOneShot, it->name)) {
        ++it;
        continue;
      }
      const SkyRegionBest left = std::move(*it);
      it = oneShot_.erase(it);
      if (report(left, true)) return true;
    }
  } else {
    std::vector<SkyRegionBest> remaining = std::move(oneShot_);
    oneShot_.clear();
    oneShotOver_ = true;
    for (const SkyRegionBest& entry : remaining) {
      if (report(entry, true)) return true;
    }
  }
  for (auto it = recurring_.begin(); it != recurring_.end();) {
    if (holds(insideRecurring, it->name)) {
      ++it;
      continue;
    }
    const SkyRegionBest left = std::move(*it);
    it = recurring_.erase(it);
    if (report(left, false)) return true;
  }

  ++stepsDone_;
  if (stepsDone_ % kProgressEvery == 0) tellProgress(static_cast<double>(stepsDone_) / totalSteps_);
  time_ = later(time_, kSkyStep);
  return false;
}

void SkyRegionSearch::finishSky() {
  for (const SkyRegionBest& entry : recurring_) {
    if (report(entry, false)) return;
  }
  for (const SkyRegionBest& entry : oneShot_) {
    if (holds(reported_, entry.name)) continue;
    if (report(entry, true)) return;
  }
  tellProgress(1.0);
  std::stable_sort(results_.begin(), results_.end(), [](const SkySearchResult& a, const SkySearchResult& b) {
    return a.bestTime.microsecondsSinceEpoch() < b.bestTime.microsecondsSinceEpoch();
  });
  if (results_.size() > kMaxSkyResults) results_.erase(results_.begin() + kMaxSkyResults, results_.end());
  finished_ = true;
}

}  // namespace orvane::home
