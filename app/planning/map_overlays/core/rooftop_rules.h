#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/models/core/mesh_model.h"

namespace orvane::planning {

// The rules of the rooftop search under a hand-placed camera pin: which
// building markers one can stand on, whether a building captures the pin,
// and which building the search answers. Distances metres.

// Icon codes 300..399 other than 303, 305, 307, 310, 311, 314 and 315, with a height above 0.
bool isStandableBuilding(int iconCode, double height);

// A standable building near the pin. `sharedMarkerId` is set for shared
// markers, `localId` for the user's markers.
struct RooftopCandidate {
  std::string id;
  std::string title;
  common::GeoPoint point;
  double height = 0;
  double distance = 0;
  bool inside = false;
  std::optional<std::string> sharedMarkerId{};
  std::optional<std::string> localId{};
  std::optional<double> width{};
  std::optional<std::string> modelText{};
  double modelRotation = 0;
  std::optional<double> seaLevelBase{};
  std::optional<double> bottomHeight{};
  friend bool operator==(const RooftopCandidate&, const RooftopCandidate&) = default;

  RooftopCandidate withInside() const {
    RooftopCandidate copy = *this;
    copy.inside = true;
    return copy;
  }
};

// Whether the pin is on or at the building (`captured`) and inside its footprint (`inside`).
struct RooftopCapture {
  bool captured = false;
  bool inside = false;
  friend bool operator==(const RooftopCapture&, const RooftopCapture&) = default;
};

// A building without a shape: within half its width (inside within a
// quarter); without a width, within 25 metres and never inside.
RooftopCapture rooftopCaptureByWidth(std::optional<double> width, double distance);

// A footprint of area rings: inside any ring, or captured within 10 metres
// (geodesic) of the nearest vertex.
RooftopCapture rooftopCaptureByFootprint(const std::vector<std::vector<common::GeoPoint>>& rings,
                                         const common::GeoPoint& pin);

// A building whose model resolves to a mesh (x east, y north, z up,
// millimetres, turned by `rotationDeg` clockwise): the pin, `distance` metres
// away at `bearingDeg` from the building's point, is inside when it lies in a
// non-degenerate face triangle seen from above, or, for a mesh without one,
// within half its footprint of the origin; else captured within 10 metres of
// the nearest vertex.
RooftopCapture rooftopCaptureByMesh(const common::models::MeshModel& mesh, double rotationDeg, double bearingDeg,
                                    double distance);

// The candidates within 150 metres, nearest first.
std::vector<RooftopCandidate> nearRooftopCandidates(std::vector<RooftopCandidate> candidates);

// The choice among the nearest candidates, told each test result in turn:
// the first one both captured and inside ends it and comes back `withInside`;
// else the first captured one; else none. At most 6 are tested.
class RooftopSelection {
 public:
  static constexpr std::size_t kTestedCandidates = 6;
  // Whether the next candidate is to be tested.
  bool wantsMore() const { return !done_ && tested_ < kTestedCandidates; }
  void record(const RooftopCandidate& candidate, const RooftopCapture& capture);
  const std::optional<RooftopCandidate>& result() const { return result_; }

 private:
  std::size_t tested_ = 0;
  bool done_ = false;
  std::optional<RooftopCandidate> result_;
};

}  // namespace orvane::planning
