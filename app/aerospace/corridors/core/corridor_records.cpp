/*
 * Walks corridors through their effective paths and decides whether a stored site result may serve
 * a point. The pair sequence takes a snapshot of the path list when it is made, and its iterators
 * compare that snapshot with the live corridor before they read sections. skipShortPaths runs
 * after construction and after each advance, so a walking iterator rests either on a valid pair or
 * at the end.
 */
#include "aerospace/corridors/core/corridor_records.h"

#include <algorithm>

#include "aerospace/corridors/core/corridor_geodesy.h"

namespace orvane::aerospace {
namespace {

// The highest aircraft a stored site must still see from the edge of its
// coverage.
constexpr double kCoverageAircraftFeet = 70000;
// Below a radius of about 526.5 km this share is the smaller margin, so a small site still serves
// points within a fifth of its radius: 500 km gives a margin of 400 and a reach of 100.
constexpr double kCoverageMaxMarginShare = 0.8;

}  // namespace

// A paths list that is present but empty yields no runs, even when the corridor has sections.
std::vector<std::span<const CorridorSection>> corridorEffectivePaths(const CorridorResult& corridor) {
  if (!corridor.paths) return {std::span<const CorridorSection>(corridor.sections)};
  return {corridor.paths->begin(), corridor.paths->end()};
}

double corridorSiteSpanDays(const CorridorSiteResult& site) {
  const double micros = static_cast<double>(site.end.microsecondsSinceEpoch() - site.start.microsecondsSinceEpoch());
  return micros / 1'000'000 / 86'400;
}

bool corridorSiteCovers(const CorridorSiteResult& site, double latitude, double longitude) {
  // The exact comparison works because 604,800,000,000 microseconds divide to exactly 7.0, while a
  // single microsecond more or less does not.
  if (corridorSiteSpanDays(site) != 7.0) return false;
  const double margin =
      std::min(aircraftVisibilityRangeKm(0, kCoverageAircraftFeet), kCoverageMaxMarginShare * site.radius);
  return corridorDistanceKm(latitude, longitude, site.latitude, site.longitude) + margin <= site.radius;
}

CorridorSectionPairs::Watch CorridorSectionPairs::Watch::of(const CorridorResult& corridor) {
  Watch watch{&corridor, corridor.paths.has_value(), corridor.paths ? corridor.paths->size() : 1, nullptr};
  watch.pathData = watch.hadPaths ? static_cast<const void*>(corridor.paths->data())
                                  : static_cast<const void*>(corridor.sections.data());
  return watch;
}

void CorridorSectionPairs::Watch::check() const {
  // Presence, count and address are all compared because a list can grow within its capacity
  // without moving, or be replaced by another of the same size.
  const Watch now = of(*corridor);
  if (now.hadPaths != hadPaths || now.pathCount != pathCount || now.pathData != pathData) {
    throw std::logic_error("a corridor's paths changed while its section pairs were walked");
  }
}

std::span<const CorridorSection> CorridorSectionPairs::Watch::path(std::size_t index) const {
  return corridor->paths ? std::span<const CorridorSection>((*corridor->paths)[index])
                         : std::span<const CorridorSection>(corridor->sections);
}

CorridorSectionPairs corridorSectionPairs(const CorridorResult& corridor) { return CorridorSectionPairs(corridor); }

CorridorSectionPairs::Iterator::Iterator(const Watch& watch) : watch_(watch) { skipShortPaths(); }

void CorridorSectionPairs::Iterator::skipShortPaths() {
  watch_.check();
  // Leaves a finished path and passes over paths of 0 or 1 sections, as later_ restarts at 1.
  // Paths of 3, 1 and 2 sections give two pairs, none and one.
  while (pathIndex_ < watch_.pathCount && later_ >= watch_.path(pathIndex_).size()) {
    ++pathIndex_;
    later_ = 1;
  }
}

// Must not be called at the end, where pathIndex_ no longer names a path. later_ starts at 1, so
// later_ - 1 cannot wrap.
CorridorSectionPair CorridorSectionPairs::Iterator::operator*() const {
  watch_.check();
  const std::span<const CorridorSection> sections = watch_.path(pathIndex_);
  return {sections[later_ - 1], sections[later_]};
}

CorridorSectionPairs::Iterator& CorridorSectionPairs::Iterator::operator++() {
  ++later_;
  skipShortPaths();
  return *this;
}

}  // namespace orvane::aerospace
