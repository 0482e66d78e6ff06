/*
 * Decides which corridor sections an observer could see cross the Sun or the Moon, and merges
 * corridors that carry the same traffic. The visibility calls build one ObserverView and pass
 * sections through transitCapable. A site merge runs in order: visibleIndexes picks corridors,
 * groupInPlace scores them against group leaders with overlapScore, mergeGroup adds the other
 * members' flights to the leader's sections through crossingsAt, and the result is sorted by
 * passes. Grouping works on pointers to the caller's corridors, with indexes and caches over them,
 * so the inputs have to stay in place and unchanged until a call returns.
 */
#include "aerospace/corridors/core/corridor_site_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_pair_index.h"
#include "aerospace/corridors/core/viviz_vector.h"
#include "base/angle_math.h"
#include "common/geo/geodesy.h"

namespace orvane::aerospace {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kR = kCorridorEarthRadiusKm;
// Neighbouring sections farther apart than this are separate pieces of traffic.
constexpr double kMaxNeighbourKm = 8;
// The lowest elevation at which a transit is worth photographing.
constexpr double kMinElevationDegrees = 1;
// The largest declination of the Sun or the Moon the azimuth test allows for,
// and the wider allowance of the line-of-sight test.
constexpr double kMaxBodyDeclinationDegrees = 29.5;
constexpr double kLineOfSightDeclinationDegrees = 31;
constexpr double kNearKm = 110;
// A pair of sections is skipped when both its ends lie more than this far, in km, on the same side
// of the section's across-line.
constexpr double kMatchAlongKm = 3;
constexpr double kMatchSeconds = 60;
constexpr double kMinOverlapShare = 0.6;
// Scattered matches are not enough for an overlap: this many neighbouring sections in a row must
// match as well as the share above.
constexpr std::size_t kMinOverlapRun = 3;

double distanceTo(const GroundSite& observer, const CorridorSection& section) {
  return corridorDistanceKm(observer.latitude, observer.longitude, section.latitude, section.longitude);
}

double distanceBetween(const CorridorSection& a, const CorridorSection& b) {
  return corridorDistanceKm(a.latitude, a.longitude, b.latitude, b.longitude);
}

// Into [-period/2, period/2).
double wrapped(double value, double period) {
  // fmod keeps the sign of its dividend, so a negative remainder is lifted by one period. With
  // period 2 pi, -3 pi/2 becomes -pi/2, is lifted to 3 pi/2 and returns as pi/2.
  double r = std::fmod(value + period / 2, period);
  if (r < 0) r += period;
  return r - period / 2;
}

// A flight map: one observation per flight id, in the order flights were first seen.
class FlightMap {
 public:
  // Stores the observation, replacing an earlier one of the same flight in its place.
  void set(const CorridorObservation& observation) {
    // The size is read before the push, so it is the slot a new flight will take. For a known
    // flight try_emplace changes nothing and hands back its existing slot.
    const auto [found, added] = index_.try_emplace(observation.flightId, list_.size());
    if (added) {
      list_.push_back(observation);
    } else {
      list_[found->second] = observation;
    }
  }
  bool contains(const std::string& flightId) const { return index_.contains(flightId); }
  const std::vector<CorridorObservation>& list() const { return list_; }

 private:
  // Slot in list_ per flight id. Nothing is erased or reordered, so a stored slot stays right.
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<CorridorObservation> list_;
};

// What the visibility test needs of the observer, worked out once for all
// the sections it tests.
struct ObserverView {
  // The limit solves sin(declination) = sin(latitude) sin(elevation) + cos(latitude)
  // cos(elevation) cos(azimuth) for the azimuth. At latitude 50 the cosine is about 0.745 and the
  // limit about 41.8 degrees. Near the poles the quotient leaves [-1, 1]; the clamp then makes it
  // 1 and the limit 0, so no direction is ruled out.
  explicit ObserverView(const GroundSite& o)
      : observer(o),
        radius(kR + o.height / 1000),
        point(vivizVectorOf(o.latitude, o.longitude, o.height / 1000)),
        azimuthLimit(std::acos(std::clamp(
            (std::sin(base::toRadians(kMaxBodyDeclinationDegrees)) -
             std::sin(base::toRadians(std::abs(o.latitude))) * std::sin(base::toRadians(kMinElevationDegrees))) /
                (std::cos(base::toRadians(kMinElevationDegrees)) * std::cos(base::toRadians(o.latitude))),
            -1.0, 1.0))) {}

  GroundSite observer;
  double radius;  // km from the Zuzur's centre
  VivizVector point;
  // The azimuth, from the pole on the observer's side, at which a body of
  // declination 29.5 degrees stands 1 degree high.
  double azimuthLimit;
};

// sectionAzimuthPossible, given the distance d from the observer to the section.
bool azimuthPossible(const ObserverView& view, const CorridorSection& section, double extentKm, double d) {
  const double phi = view.observer.latitude;
  // This close to the equator a body can pass on either side of the zenith, so direction rules
  // nothing out.
  if (phi == 0 || std::abs(phi) <= kMaxBodyDeclinationDegrees) return true;
  // The extent reaches the observer, so it spans all directions. This also keeps the division by d
  // below from seeing a zero distance when the extent is not negative.
  if (d <= extentKm) return true;
  double beta = base::toRadians(
      common::initialBearing(view.observer.latitude, view.observer.longitude, section.latitude, section.longitude));
  // South of the equator the azimuth is counted from the south.
  if (!(phi > 0)) beta = std::fmod(beta + kPi, 2 * kPi);
  // Half the angle the extent covers as seen from the observer; it widens the section's direction
  // to both sides.
  const double w = std::asin(std::clamp(extentKm / d, 0.0, 1.0));
  // The barred sector lies around the pole, so the direction is tested from both sides of it. With
  // a limit of 41.8 degrees, a section at 30 degrees, 50 km away with a 10 km extent, has w = 11.5
  // and reaches 41.5, so it fails.
  return view.azimuthLimit <= beta + w && view.azimuthLimit <= 2 * kPi - beta + w;
}

// Treats the section as a disc covering half the gap to its neighbours plus its wider edge. The
// near edge's elevation and the azimuth can rule it out first; the line of sight to its median
// altitude then decides.
bool transitCapable(std::span<const CorridorSection> path, std::size_t index, const ObserverView& view) {
  const CorridorSection& s = path[index];
  double halfSpacing = 0;
  for (const std::size_t neighbour : {index - 1, index + 1}) {
    if (neighbour >= path.size()) continue;  // index - 1 wraps for the first section
    const double d = distanceBetween(path[neighbour], s);
    // The larger usable gap counts, and gaps over 8 km are ignored: neighbours at 6 and 10 km give
    // a half spacing of 3 km.
    if (d <= kMaxNeighbourKm) halfSpacing = std::max(halfSpacing, d / 2);
  }
  double extent = halfSpacing + std::max(std::abs(s.left), std::abs(s.right));

  // The highest traffic at the nearest point of the extent must clear 1 degree.
  const double distance = distanceTo(view.observer, s);
  const double nearest = std::max(0.0, distance - extent);
  const double theta = nearest / kR;
  const double top = kR + s.high * kKmPerFoot;
  // Seen in the plane through the Zuzur's centre, the numerator is the height above the observer's
  // horizontal plane and the denominator the distance along it, so curvature is counted. Traffic
  // at 36,000 ft, 300 km from a sea-level observer, stands about 0.74 degrees high and is
  // rejected.
  const double topElevation = base::toDegrees(std::atan2(top * std::cos(theta) - view.radius, top * std::sin(theta)));
  if (topElevation < kMinElevationDegrees) return false;
  if (!azimuthPossible(view, s, extent, distance)) return false;

  // From here the extent is the radius of a ball around the median point, so it must also cover
  // the altitude spread. The azimuth test above needs the horizontal extent alone, hence the
  // order.
  extent += std::max(std::abs(s.high - s.median), std::abs(s.low - s.median)) * kKmPerFoot;
  const VivizVector d = vivizVectorOf(s.latitude, s.longitude, s.median * kKmPerFoot) - view.point;
  const double t = d.length();
  // The observer is inside the ball, so it can appear in any direction; the asin below would have
  // no meaningful angle.
  if (t <= extent) return true;
  const double angularRadius = base::toDegrees(std::asin(std::clamp(extent / t, 0.0, 1.0)));
  // The observer's position vector points straight up, so dividing the dot product by its length
  // leaves the part of the line of sight that rises above the horizon plane.
  const double up = d.dot(view.point) / view.radius;
  const double centreElevation = base::toDegrees(std::asin(std::clamp(up / t, -1.0, 1.0)));
  // Written as a negation so that an elevation that is not a number is rejected too.
  if (!(centreElevation + angularRadius >= kMinElevationDegrees)) return false;
  // The z share of the line of sight gives its angle from the equatorial plane. An angular radius
  // of 4 degrees lets this reach 35 degrees before the section fails.
  const double declination = std::abs(base::toDegrees(std::asin(std::clamp(d.z / t, -1.0, 1.0))));
  return declination <= angularRadius + kLineOfSightDeclinationDegrees;
}

bool hasObservations(const CorridorResult& corridor) {
  return std::any_of(corridor.sections.begin(), corridor.sections.end(),
                     [](const CorridorSection& section) { return !section.observations.empty(); });
}

// Where an observation puts the aircraft: across the section's bearing.
common::GeoPoint aircraftPosition(const CorridorSection& section, const CorridorObservation& observation) {
  // A quarter turn is added to the bearing, so a positive offset lies on the side of the section's
  // right edge.
  return corridorDestinationPoint(observation.offset, section.latitude, section.longitude, section.bearing + kPi / 2);
}

void sortByPassesMostFirst(std::vector<CorridorResult>& corridors) {
  // The sort is stable: corridors with equal pass counts keep the order they came in.
  std::stable_sort(corridors.begin(), corridors.end(),
                   [](const CorridorResult& a, const CorridorResult& b) { return a.passes.size() > b.passes.size(); });
}

// A corridor counts as visible from its first capable section on, which ends the search. Corridors
// are visited in order, so the indexes ascend; mergeSiteCorridors relies on that.
std::vector<std::size_t> visibleIndexes(const std::vector<CorridorResult>& corridors,
                                        const GroundSite& observer) {
  const ObserverView view(observer);
  std::vector<std::size_t> out;
  for (std::size_t c = 0; c < corridors.size(); ++c) {
    const auto paths = corridorEffectivePaths(corridors[c]);
    const bool visible = std::any_of(paths.begin(), paths.end(), [&](std::span<const CorridorSection> path) {
      for (std::size_t i = 0; i < path.size(); ++i) {
        if (transitCapable(path, i, view)) return true;
      }
      return false;
    });
    if (visible) out.push_back(c);
  }
  return out;
}

// A merged section: re-centred on the median offset of the flights, with
// percentile edges and altitudes.
CorridorSection recentred(const CorridorSection& section, const std::vector<CorridorObservation>& flights) {
  std::vector<double> offsets, altitudes;
  for (const CorridorObservation& flight : flights) {
    offsets.push_back(flight.offset);
    altitudes.push_back(flight.altitude);
  }
  // The flights must not be empty, since the quantile has no value then; mergeGroup checks this
  // before calling.
  const double t = interpolatedQuantile(offsets, 0.5);
  const common::GeoPoint centre =
      corridorDestinationPoint(t, section.latitude, section.longitude, section.bearing + kPi / 2);
  CorridorSection out;
  out.latitude = centre.latitude;
  out.longitude = centre.longitude;
  out.bearing = section.bearing;
  // Edges are measured from the new centre. Offsets 1, 2 and 4 have median 2, so left is 1.1 - 2 =
  // -0.9 and right is 3.8 - 2 = 1.8.
  out.left = interpolatedQuantile(offsets, 0.05) - t;
  out.right = interpolatedQuantile(offsets, 0.95) - t;
  out.low = interpolatedQuantile(altitudes, 0.05);
  out.median = interpolatedQuantile(altitudes, 0.5);
  out.high = interpolatedQuantile(altitudes, 0.95);
  out.samples = static_cast<int>(flights.size());
  out.observations = flights;
  // The centre has moved by t, so each offset gives up t and aircraftPosition still finds the
  // aircraft at nearly the same place.
  for (CorridorObservation& flight : out.observations) flight.offset -= t;
  return out;
}

// The runs of a secondary's path that leave the primary, each with the
// section before it and the section where it rejoins.
void addLeavingRuns(std::span<const CorridorSection> path, const CorridorPairIndex& primary,
                    std::vector<CorridorPathSections>& paths) {
  // A run collects the sections the primary does not carry. If sections 2 and 4 of 0 to 5 leave,
  // the runs are 1-2-3 and 3-4-5: a section where one run rejoins can also start the next.
  CorridorPathSections run;
  for (std::size_t k = 0; k < path.size(); ++k) {
    if (!primary.carries(path[k])) {
      if (run.empty() && k > 0) run.push_back(path[k - 1]);
      run.push_back(path[k]);
    } else if (!run.empty()) {
      run.push_back(path[k]);
      paths.push_back(std::move(run));
      // A moved-from vector has unspecified contents, so it is cleared before it is tested with
      // empty() again.
      run.clear();
    }
  }
  // A run still open at the end of the path has no section to rejoin at. A single section, left by
  // a path of length one, makes no line and is dropped.
  if (run.size() >= 2) paths.push_back(std::move(run));
}

// One pass per flight of the group: the time seen at the section nearest the observer.
std::vector<double> groupPasses(std::span<const CorridorResult* const> group, const GroundSite& observer) {
  struct Nearest {
    double distance;
    double time;
  };
  std::unordered_map<std::string, Nearest> nearest;
  for (const CorridorResult* member : group) {
    for (const CorridorSection& section : member->sections) {
      const double distance = distanceTo(observer, section);
      for (const CorridorObservation& observation : section.observations) {
        const auto [found, added] = nearest.try_emplace(observation.flightId, Nearest{distance, observation.time});
        // A strictly smaller distance is needed to replace the time, so among equally near
        // sections the first one met counts.
        if (!added && distance < found->second.distance) found->second = {distance, observation.time};
      }
    }
  }
  std::vector<double> passes;
  passes.reserve(nearest.size());
  for (const auto& [id, flight] : nearest) passes.push_back(flight.time);
  // The map yields its flights in no set order; sorting makes the result ascending and repeatable.
  std::sort(passes.begin(), passes.end());
  return passes;
}

// matchSectionObservations over the corridor's close pairs, in their order.
// A secondary corridor of a merge: its close pairs and, worked out once for
// all the primary's sections, per section the first observation of each
// flight and where each observation puts the aircraft.
class MatchedCorridor {
 public:
  using FirstByFlight = std::unordered_map<std::string_view, const CorridorObservation*>;

  explicit MatchedCorridor(const CorridorResult& corridor) : pairs(corridor) {}

  // Built on the first request for a section and then reused. The cache goes by the section's
  // address and its keys view the flight ids in place, so the corridor must neither move nor
  // change while this object lives.
  const FirstByFlight& firstByFlight(const CorridorSection& section) const {
    const auto [found, added] = first_.try_emplace(&section);
    if (added) {
      // try_emplace ignores later observations of a flight already entered, which is what keeps
      // the first one.
      for (const CorridorObservation& y : section.observations) found->second.try_emplace(y.flightId, &y);
    }
    return found->second;
  }

  // Cached by the observation's address alone, so the section passed must be the one that holds
  // the observation.
  common::GeoPoint position(const CorridorSection& section, const CorridorObservation& observation) const {
    const auto [found, added] = positions_.try_emplace(&observation);
    if (added) found->second = aircraftPosition(section, observation);
    return found->second;
  }

  CorridorPairIndex pairs;

 private:
  // Both caches are filled from const methods, so even const use writes to the object; sharing one
  // between threads would need a lock.
  mutable std::unordered_map<const CorridorSection*, FirstByFlight> first_;
  mutable std::unordered_map<const CorridorObservation*, common::GeoPoint> positions_;
};

// Finds where flights cross the line through the section's centre at right angles to its bearing.
// For a flight seen at both ends of a close pair it places the aircraft at each end, then
// interpolates offset, altitude and time to the point where the along distance is zero.
std::vector<CorridorObservation> crossingsAt(const CorridorSection& section, const MatchedCorridor& corridor) {
  FlightMap crossings;
  const CorridorLocalFrame frame(section);
  for (const CorridorPairIndex::ClosePair& close : corridor.pairs.closePairs()) {
    const CorridorSectionPair pair{*close.earlier, *close.later};
    if (!sectionsCompatible(pair.earlier, section) || !sectionsCompatible(pair.later, section)) continue;
    const double alongP = frame.offsetOf(pair.earlier.latitude, pair.earlier.longitude).along;
    const double alongQ = frame.offsetOf(pair.later.latitude, pair.later.longitude).along;
    // Ends at 4 and 9 km along are skipped, ends at -2 and 9 km are kept. The 3 km margin allows
    // for aircraft that are off their section's centre.
    if (std::min(alongP, alongQ) > kMatchAlongKm || std::max(alongP, alongQ) < -kMatchAlongKm) continue;
    // The first observation of each flight at the later section.
    const MatchedCorridor::FirstByFlight& atLater = corridor.firstByFlight(pair.later);
    for (const CorridorObservation& x : pair.earlier.observations) {
      const auto found = atLater.find(x.flightId);
      if (found == atLater.end()) continue;
      const CorridorObservation& y = *found->second;
      // The same flight id seen over a minute apart is not joined up. The negated form also skips
      // times that are not numbers.
      if (!(std::abs(x.time - y.time) <= kMatchSeconds)) continue;
      const common::GeoPoint px = corridor.position(pair.earlier, x);
      const common::GeoPoint py = corridor.position(pair.later, y);
      const CorridorLocalOffset first = frame.offsetOf(px.latitude, px.longitude);
      const CorridorLocalOffset second = frame.offsetOf(py.latitude, py.longitude);
      // Both positions on the same side means no crossing, while a position exactly on the line
      // still counts. The second test keeps the divisor below away from zero.
      if (first.along * second.along > 0 || std::abs(first.along - second.along) < 0.00001) continue;
      // The signs differ or one is zero, so k lies in [0, 1]. Along distances of -2 and 6 km give
      // k = 0.25, and times 100 and 140 then give 110.
      const double k = first.along / (first.along - second.along);
      // A flight that crosses at several pairs keeps its first place in the list but takes the
      // values of the last pair.
      crossings.set({x.flightId, first.cross + k * (second.cross - first.cross),
                     x.altitude + k * (y.altitude - x.altitude), x.time + k * (y.time - x.time), x.rotorcraft,
                     x.small});
    }
  }
  return crossings.list();
}

// A corridor prepared for overlap scores: whether it has observations, the
// index of its pairs and the longitude scale at each of its listed sections.
struct ScoredCorridor {
  explicit ScoredCorridor(const CorridorResult& c) : corridor(&c), observed(hasObservations(c)), pairs(c) {
    kmPerDegreeEast.reserve(c.sections.size());
    for (const CorridorSection& section : c.sections) kmPerDegreeEast.push_back(kmPerDegreeEastAt(section.latitude));
  }

  // Not owned: the corridor must outlive this object.
  const CorridorResult* corridor;
  bool observed;
  CorridorPairIndex pairs;
  // Runs parallel to the corridor's sections, so both are read with the same index.
  std::vector<double> kmPerDegreeEast;
};

// Tests the sections of the corridor with fewer of them against the other; with equal counts a is
// tested.
double overlapScore(const ScoredCorridor& a, const ScoredCorridor& b) {
  // A corridor without sections has no observations either, so this also keeps the count divided
  // by below from being zero.
  if (!a.observed || !b.observed) return 0;
  const bool aShorter = a.corridor->sections.size() <= b.corridor->sections.size();
  const ScoredCorridor& tested = aShorter ? a : b;
  const ScoredCorridor& other = aShorter ? b : a;
  const std::vector<CorridorSection>& sections = tested.corridor->sections;
  const std::size_t count = sections.size();
  std::size_t matches = 0, run = 0, longestRun = 0;
  bool previousMatched = false;
  for (std::size_t i = 0; i < count; ++i) {
    // Once even matching every remaining section stays below the share, the score is 0.
    if (static_cast<double>(matches + count - i) / static_cast<double>(count) < kMinOverlapShare) return 0;
    const bool matched = other.pairs.carries(sections[i], tested.kmPerDegreeEast[i]);
    if (matched) {
      ++matches;
      // previousMatched is false at the first section, so sections[i - 1] is not read there. A gap
      // over 8 km starts a new run even when both sides match.
      const bool continues = previousMatched && distanceBetween(sections[i - 1], sections[i]) <= kMaxNeighbourKm;
      run = continues ? run + 1 : 1;
      longestRun = std::max(longestRun, run);
    } else {
      run = 0;
    }
    previousMatched = matched;
  }
  const double share = static_cast<double>(matches) / static_cast<double>(count);
  // With 10 sections, 7 matches and a run of 3 score 0.7; the same 7 with no run longer than 2
  // score 0.
  return longestRun >= kMinOverlapRun && share >= kMinOverlapShare ? share : 0;
}

// mergeCorridorGroup on the members in place.
CorridorResult mergeGroup(std::span<const CorridorResult* const> group, const GroundSite& observer) {
  // The group must have at least one member, and its first one supplies the path the others are
  // merged into.
  const CorridorResult& primary = *group.front();
  const std::span<const CorridorResult* const> secondaries = group.subspan(1);
  // Prepared outside the section loop, so the pair index and the caches of each secondary serve
  // all the primary's sections.
  std::vector<MatchedCorridor> matched;
  matched.reserve(secondaries.size());
  for (const CorridorResult* secondary : secondaries) matched.emplace_back(*secondary);
  CorridorPathSections merged;
  merged.reserve(primary.sections.size());
  for (const CorridorSection& section : primary.sections) {
    FlightMap flights;
    for (const CorridorObservation& observation : section.observations) flights.set(observation);
    for (std::size_t c = 0; c < secondaries.size(); ++c) {
      if (!matched[c].pairs.carries(section)) continue;
      for (const CorridorObservation& crossing : crossingsAt(section, matched[c])) {
        // The primary's own observations went in first, so they win over a crossing of the same
        // flight, as does a crossing from an earlier secondary.
        if (!flights.contains(crossing.flightId)) flights.set(crossing);
      }
    }
    // With no flights there is nothing to take quantiles of, so the section is kept as it is.
    merged.push_back(flights.list().empty() ? section : recentred(section, flights.list()));
  }
  CorridorResult out;
  out.paths.emplace();
  out.paths->push_back(std::move(merged));
  // Indexes the primary as it was given, not the re-centred sections, so leaving runs are judged
  // against its original line.
  const CorridorPairIndex primaryPairs(primary);
  for (const CorridorResult* secondary : secondaries) {
    for (const std::span<const CorridorSection> path : corridorEffectivePaths(*secondary)) {
      addLeavingRuns(path, primaryPairs, *out.paths);
    }
  }
  // The sections repeat the paths end to end, so one that belongs to two runs is listed twice.
  for (const CorridorPathSections& path : *out.paths) out.sections.insert(out.sections.end(), path.begin(), path.end());
  // Passes are counted from the original members, so flights that were never matched to a merged
  // section still count.
  out.passes = groupPasses(group, observer);
  return out;
}

// groupCorridors on the corridors in place.
std::vector<CorridorResult> groupInPlace(std::vector<const CorridorResult*> sorted, const GroundSite& observer) {
  // Longest first makes each group's first member its longest, which mergeGroup then uses as the
  // primary.
  std::stable_sort(sorted.begin(), sorted.end(), [](const CorridorResult* a, const CorridorResult* b) {
    return a->sections.size() > b->sections.size();
  });
  // Each corridor's pairs and latitudes are prepared once for all its comparisons.
  std::vector<ScoredCorridor> scored;
  scored.reserve(sorted.size());
  for (const CorridorResult* corridor : sorted) scored.emplace_back(*corridor);
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t c = 0; c < scored.size(); ++c) {
    // Points into groups, which does not grow until the search is over, so it stays valid for the
    // push below.
    std::vector<std::size_t>* best = nullptr;
    double bestScore = 0;
    for (auto& group : groups) {
      const double score = overlapScore(scored[group.front()], scored[c]);
      // The score must beat 0, so a corridor that overlaps no group starts its own; on equal
      // scores the earlier group keeps it. Comparing with first members alone means two others in
      // a group need not overlap each other.
      if (score > bestScore) {
        bestScore = score;
        best = &group;
      }
    }
    if (best != nullptr) {
      best->push_back(c);
    } else {
      groups.push_back({c});
    }
  }
  std::vector<CorridorResult> out;
  out.reserve(groups.size());
  for (const auto& group : groups) {
    if (group.size() == 1) {
      out.push_back(*sorted[group.front()]);
    } else {
      std::vector<const CorridorResult*> members;
      for (const std::size_t member : group) members.push_back(sorted[member]);
      out.push_back(mergeGroup(members, observer));
    }
  }
  sortByPassesMostFirst(out);
  return out;
}

}  // namespace

CorridorLocalOffset sectionLocalOffset(const CorridorSection& section, double latitude, double longitude) {
  return CorridorLocalFrame(section).offsetOf(latitude, longitude);
}

bool sectionsCompatible(const CorridorSection& a, const CorridorSection& b) {
  // Medians of 31,000 and 36,500 ft are 5,500 apart and pass; 29,000 and 33,000 ft are 4,000 apart
  // and fail, as one lies below 30,000.
  const double tolerance = a.median >= 30000 && b.median >= 30000 ? 6000 : 3500;
  // Wrapping the difference makes bearings of 350 and 10 degrees 20 degrees apart, not 340.
  return std::abs(a.median - b.median) <= tolerance && std::abs(wrapped(a.bearing - b.bearing, 2 * kPi)) < kPi / 6;
}

bool sectionAzimuthPossible(const GroundSite& observer, const CorridorSection& section, double extentKm) {
  const ObserverView view(observer);
  return azimuthPossible(view, section, extentKm, distanceTo(observer, section));
}

bool sectionTransitCapable(std::span<const CorridorSection> path, std::size_t index, const GroundSite& observer) {
  return transitCapable(path, index, ObserverView(observer));
}

CorridorSectionFlags corridorVisibilityFlags(const CorridorVisibilityRequest& request) {
  const ObserverView view(request.observer);
  CorridorSectionFlags flags;
  flags.reserve(request.corridors.size());
  for (const CorridorResult& corridor : request.corridors) {
    std::vector<std::vector<bool>>& corridorFlags = flags.emplace_back();
    for (const std::span<const CorridorSection> path : corridorEffectivePaths(corridor)) {
      std::vector<bool>& pathFlags = corridorFlags.emplace_back();
      for (std::size_t i = 0; i < path.size(); ++i) pathFlags.push_back(transitCapable(path, i, view));
    }
  }
  return flags;
}

std::vector<std::size_t> visibleCorridorIndexes(const CorridorVisibilityRequest& request) {
  return visibleIndexes(request.corridors, request.observer);
}

CorridorSectionFlags corridorHighlightFlags(const CorridorVisibilityRequest& request) {
  CorridorSectionFlags flags = corridorVisibilityFlags(request);
  for (std::size_t c = 0; c < request.corridors.size(); ++c) {
    const auto paths = corridorEffectivePaths(request.corridors[c]);
    bool visibleAndNear = false;
    for (std::size_t p = 0; p < paths.size(); ++p) {
      for (std::size_t i = 0; i < paths[p].size(); ++i) {
        const bool near = distanceTo(request.observer, paths[p][i]) <= kNearKm;
        // The visibility flag has to be read before the next line overwrites it with nearness.
        visibleAndNear = visibleAndNear || (near && flags[c][p][i]);
        flags[c][p][i] = near;
      }
    }
    if (!visibleAndNear) {
      // No single section was both near and visible, so the nearness flags just written are taken
      // back for the whole corridor.
      for (std::vector<bool>& path : flags[c]) std::fill(path.begin(), path.end(), false);
    }
  }
  return flags;
}

CorridorResult corridorWithoutObservations(const CorridorResult& corridor) {
  CorridorResult out;
  out.paths.emplace();
  for (const std::span<const CorridorSection> path : corridorEffectivePaths(corridor)) {
    CorridorPathSections& copy = out.paths->emplace_back(path.begin(), path.end());
    for (CorridorSection& section : copy) section.observations.clear();
    // Copied after the clearing above, so these sections carry no observations either.
    out.sections.insert(out.sections.end(), copy.begin(), copy.end());
  }
  return out;
}

// Builds the corridor's pair index on each call; for many sections of one corridor, keeping one
// index is cheaper.
bool sectionOnCorridor(const CorridorSection& section, const CorridorResult& corridor) {
  return CorridorPairIndex(corridor).carries(section);
}

double corridorOverlapScore(const CorridorResult& a, const CorridorResult& b) {
  return overlapScore(ScoredCorridor(a), ScoredCorridor(b));
}

std::vector<CorridorObservation> matchSectionObservations(const CorridorSection& section,
                                                          const CorridorResult& corridor) {
  return crossingsAt(section, MatchedCorridor(corridor));
}

std::vector<CorridorResult> groupCorridors(const std::vector<CorridorResult>& corridors,
                                           const GroundSite& observer) {
  std::vector<const CorridorResult*> members;
  members.reserve(corridors.size());
  for (const CorridorResult& corridor : corridors) members.push_back(&corridor);
  return groupInPlace(std::move(members), observer);
}

// Unlike groupCorridors this does not sort: the caller's first member becomes the primary,
// whatever its length.
CorridorResult mergeCorridorGroup(const std::vector<CorridorResult>& group, const GroundSite& observer) {
  std::vector<const CorridorResult*> members;
  for (const CorridorResult& member : group) members.push_back(&member);
  return mergeGroup(members, observer);
}

double interpolatedQuantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size() - 1;
  const double position = static_cast<double>(n) * q;
  const auto i = static_cast<std::size_t>(std::floor(position));
  // For 10, 20 and 40 at q = 0.95 the position is 1.9, giving 20 + 20 × 0.9 = 38. The min keeps
  // the upper neighbour inside the list at q = 1.
  return values[i] + (values[std::min(i + 1, n)] - values[i]) * (position - static_cast<double>(i));
}

std::vector<CorridorResult> mergeSiteCorridors(const CorridorMergeRequest& request) {
  const std::vector<CorridorResult>& corridors = request.site.corridors;
  const std::vector<std::size_t> visible = visibleIndexes(corridors, request.observer);
  std::vector<const CorridorResult*> visibleCorridors;
  visibleCorridors.reserve(visible.size());
  for (const std::size_t index : visible) visibleCorridors.push_back(&corridors[index]);
  std::vector<CorridorResult> out = groupInPlace(std::move(visibleCorridors), request.observer);
  // The visible indexes ascend, so one cursor moving along them tells visible corridors from the
  // rest in a single walk.
  std::size_t next = 0;
  for (std::size_t c = 0; c < corridors.size(); ++c) {
    if (next < visible.size() && visible[next] == c) {
      ++next;
    } else {
      out.push_back(corridors[c]);
    }
  }
  // The corridors appended above are not in order yet. The stable sort puts merged ones ahead of
  // them on equal pass counts.
  sortByPassesMostFirst(out);
  return out;
}

}  // namespace orvane::aerospace
