#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::aerospace {

// The records of a corridor analysis. They are values: a derived result
// (merged corridors, observation-free copies) is a new record with new lists,
// and nothing modifies a record's lists once it is built. Coordinates are
// WGS84 degrees, altitudes feet, offsets km, bearings radians clockwise from
// north, times seconds since 1970-01-01T00:00:00Z.

// One flight seen at one section.
struct CorridorObservation {
  std::string flightId{};  // the same at every section the flight crossed
  double offset = 0;       // cross-track km from the section centre, positive to the right of the bearing
  double altitude = 0;     // feet
  double time = 0;         // seconds since the epoch
  std::optional<bool> rotorcraft{};  // none when unknown
  std::optional<bool> small{};       // true small, false larger, none unknown

  friend bool operator==(const CorridorObservation&, const CorridorObservation&) = default;
};

// A cross-section of a corridor at one point.
struct CorridorSection {
  double latitude = 0;   // centre, degrees
  double longitude = 0;  // centre, degrees
  double bearing = 0;    // direction of travel, radians clockwise from north
  double left = 0;       // signed cross-track km of the left edge (normally <= 0)
  double right = 0;      // signed cross-track km of the right edge (normally >= 0)
  double low = 0;        // feet (5th percentile in merged sections)
  double median = 0;     // feet
  double high = 0;       // feet (95th percentile in merged sections)
  int samples = 0;       // flights counted through the section
  std::vector<CorridorObservation> observations{};

  friend bool operator==(const CorridorSection&, const CorridorSection&) = default;
};

using CorridorPathSections = std::vector<CorridorSection>;

// One corridor: its sections in order along it, the pass time of each flight
// that used it, and optionally the separate runs it is made of. Derived
// corridors always carry paths, and their sections are then the paths
// concatenated.
struct CorridorResult {
  std::vector<CorridorSection> sections{};
  std::vector<double> passes{};  // seconds since the epoch, one per flight
  std::optional<std::vector<CorridorPathSections>> paths{};

  friend bool operator==(const CorridorResult&, const CorridorResult&) = default;
};

// The analysis of one site: a circle around a centre over a period.
struct CorridorSiteResult {
  double latitude = 0;  // centre, degrees
  double longitude = 0;
  double radius = 0;  // km
  base::DateTime start{};
  base::DateTime end{};  // a normal result covers exactly 7 days
  int flights = 0;
  bool truncated = false;  // a partial analysis: no transit rates, no site search
  bool hasAircraftCategories = false;
  std::vector<CorridorResult> corridors{};

  friend bool operator==(const CorridorSiteResult&, const CorridorSiteResult&) = default;
};

// The runs a consumer walks along a corridor: its paths when present, else
// the one run of its sections. The spans point into the corridor.
std::vector<std::span<const CorridorSection>> corridorEffectivePaths(const CorridorResult& corridor);

// The period length of a site result in days ((end - start) in microseconds
// / 1,000,000 / 86,400).
double corridorSiteSpanDays(const CorridorSiteResult& site);

// Whether a stored site result may serve an observer at (latitude, longitude)
// in degrees: its period is exactly 7 days and the point's distance from the
// centre plus a margin stays within the radius. The margin is the 1-degree
// visibility range of a 70,000 ft aircraft from sea level (about 421.2 km),
// at most 0.8 times the radius.
bool corridorSiteCovers(const CorridorSiteResult& site, double latitude, double longitude);

// Two consecutive sections of one effective path.
struct CorridorSectionPair {
  const CorridorSection& earlier;
  const CorridorSection& later;
};

// The lazy sequence of consecutive section pairs of a corridor: for each
// effective path in order, (path[i-1], path[i]) for i from 1. A path of fewer
// than two sections yields nothing. The corridor must outlive the sequence
// and its iterators; changing its list of paths while the sequence is walked
// throws std::logic_error.
class CorridorSectionPairs {
  // What the sequence saw of the corridor's paths when it was made.
  struct Watch {
    const CorridorResult* corridor = nullptr;
    bool hadPaths = false;
    std::size_t pathCount = 0;
    const void* pathData = nullptr;

    static Watch of(const CorridorResult& corridor);
    // Throws std::logic_error when the list of paths changed since.
    void check() const;
    std::span<const CorridorSection> path(std::size_t index) const;
  };

 public:
  class Iterator {
   public:
    using value_type = CorridorSectionPair;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    CorridorSectionPair operator*() const;
    Iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return pathIndex_ >= watch_.pathCount; }

   private:
    friend class CorridorSectionPairs;
    explicit Iterator(const Watch& watch);
    void skipShortPaths();

    Watch watch_{};
    std::size_t pathIndex_ = 0;
    std::size_t later_ = 1;  // index of the later section in the path
  };

  explicit CorridorSectionPairs(const CorridorResult& corridor) : watch_(Watch::of(corridor)) {}
  Iterator begin() const { return Iterator(watch_); }
  std::default_sentinel_t end() const { return {}; }

 private:
  Watch watch_;
};

static_assert(std::input_iterator<CorridorSectionPairs::Iterator>);

// The consecutive section pairs of a corridor (see CorridorSectionPairs).
CorridorSectionPairs corridorSectionPairs(const CorridorResult& corridor);

}  // namespace orvane::aerospace
