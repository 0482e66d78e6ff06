#pragma once

#include <vector>

#include "aerospace/corridors/core/corridor_records.h"

namespace orvane::aerospace {

// The consecutive section pairs of one corridor (corridorSectionPairs), kept
// with their latitude and longitude ranges so that asking whether a section
// lies on the corridor skips the pairs that cannot reach it. Built once per
// corridor and asked for many sections, it makes the merge of hundreds of
// corridors fast without changing any answer. The corridor must outlive it.
// Km per degree of longitude at a latitude (degrees) on the corridor sphere.
double kmPerDegreeEastAt(double latitude);

class CorridorPairIndex {
 public:
  explicit CorridorPairIndex(const CorridorResult& corridor);

  // A pair of consecutive sections whose centres are at most 8 km apart (the
  // others never carry a section), with its latitude and longitude ranges.
  struct ClosePair {
    const CorridorSection* earlier;
    const CorridorSection* later;
    double minLatitude, maxLatitude, minLongitude, maxLongitude;
  };

  // The close pairs in the order of corridorSectionPairs.
  const std::vector<ClosePair>& closePairs() const { return ordered_; }

  // sectionOnCorridor of the corridor.
  bool carries(const CorridorSection& section) const;
  // The same, given the km per degree of longitude at the section's latitude
  // (kmPerDegreeEastAt), for callers that ask about one section many times.
  bool carries(const CorridorSection& section, double kmPerDegreeEast) const;

 private:
  std::vector<ClosePair> ordered_;
  // The same by their lower latitude: the pairs near a section are a short
  // stretch of this list.
  std::vector<ClosePair> entries_;
  double widestLatitudeSpan_ = 0;
  double minLatitude_ = 90, maxLatitude_ = -90, minLongitude_ = 180, maxLongitude_ = -180;
};

}  // namespace orvane::aerospace
