/*
 * Searches a time range for places from which several stations cross the same target, either at
 * one instant or within an allowed spread of times. A zero spread samples the distance between
 * ground points and refines its minima; a positive spread crosses the ground tracks of the first
 * two stations and fits the others to that place. Both paths pass their candidates to
 * commonTransitZone, which intersects the stations' visibility outlines and checks the result.
 * Both poll the stop token as they go and return windows sorted by base time.
 */
#include "aerospace/station_transits/core/common_window_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "aerospace/station_transits/core/track_segment_index.h"
#include "aerospace/station_transits/core/transit_search_stopped.h"
#include "aerospace/station_transits/core/transit_plane_geometry.h"

namespace orvane::aerospace {

namespace {

constexpr int kOutlineVertices = 64;
constexpr int kLimitCircleVertices = 128;
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kDuplicateMs = 30'000;

// The set keeps one copy of each number, so a smaller size reveals a repeat. Two entries for the
// same object would meet everywhere along their track.
bool distinctCatalogNumbers(const std::vector<StationSearchContext>& stations) {
  std::set<std::int64_t> numbers;
  for (const StationSearchContext& station : stations) numbers.insert(tleCatalogNumber(station.elementSet));
  return numbers.size() == stations.size();
}

// A failed offset counts as not on the disc. The strict form leaves out the exact edge and is used
// for timing; the other form accepts it when a finished zone is checked.
bool seenOnDisc(StationSearchContext& station, TransitTarget target, const base::DateTime& time,
                const LocalTangentProjection& projection, const common::PlanePoint& point, bool strict) {
  const auto offset = skyOffsetAt(station, target, time, projection, point);
  if (!offset) return false;
  return strict ? offset->length() < offset->radius : offset->length() <= offset->radius;
}

// The station's zone outline around its model's centre: along each of 64
// directions the linear estimate of the disc's edge, then 18 bisection
// steps on the scale of that estimate.
std::vector<common::PlanePoint> stationOutline(StationSearchContext& station, TransitTarget target,
                                               const base::DateTime& time, const LocalTangentProjection& projection,
                                               const TransitZoneModel& model) {
  const double det = model.a * model.f - model.b * model.e;
  const double r = model.radius;
  std::vector<common::PlanePoint> outline;
  outline.reserve(kOutlineVertices);
  for (int k = 0; k < kOutlineVertices; ++k) {
    const double theta = k * 2 * M_PI / kOutlineVertices;
    // dx and dy solve a·dx + b·dy = r·cos θ and e·dx + f·dy = r·sin θ, so one full step from the
    // centre reaches the edge if the model is exactly linear.
    const double dx = (model.f * r * std::cos(theta) - model.b * r * std::sin(theta)) / det;
    const double dy = (-model.e * r * std::cos(theta) + model.a * r * std::sin(theta)) / det;
    double lo = 0;
    // Starting 5 % beyond the estimate lets the search find an edge slightly outside it. Eighteen
    // halvings narrow the bracket to 1.05 / 2^18, about 0.000004 of the estimate.
    double hi = 1.05;
    for (int step = 0; step < 18; ++step) {
      const double mid = (lo + hi) / 2;
      const common::PlanePoint probe{model.centre.x + mid * dx, model.centre.y + mid * dy};
      const auto offset = skyOffsetAt(station, target, time, projection, probe);
      if (offset && offset->length() < r) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    // Uses lo, the largest step that tested inside, and pulls it in by 0.1 %, so that vertices
    // still pass the disc check that commonTransitZone repeats after clipping.
    outline.push_back({model.centre.x + 0.999 * lo * dx, model.centre.y + 0.999 * lo * dy});
  }
  return outline;
}

// How long (s) every station stays on the disc seen from the centre in one
// direction from the base time.
double durationExtent(std::vector<StationSearchContext>& stations, TransitTarget target,
                      const base::DateTime& baseTime, const LocalTangentProjection& projection,
                      const common::PlanePoint& centre, int direction) {
  const auto inside = [&](double tau) {
    const base::DateTime at =
        baseTime.add(base::Duration::microseconds(std::llround(direction * tau * 1e6)));
    return std::all_of(stations.begin(), stations.end(), [&](StationSearchContext& station) {
      return seenOnDisc(station, target, at, projection, centre, true);
    });
  };
  // Doubles the time until a station leaves the disc or 30 s is passed, then bisects. If the edge
  // is at 0.5 s, 0.32 is still inside and 0.64 is not, so the bracket is 0 to 0.64. The last
  // doubling can reach 40.96 s, which caps the result.
  double tau = 0.01;
  while (tau < 30 && inside(tau)) tau *= 2;
  double lo = 0;
  double hi = tau;
  for (int step = 0; step < 24; ++step) {
    const double mid = (lo + hi) / 2;
    if (inside(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// A candidate repeats a found window when the target matches and each station's time lies less
// than 30 s from that window's prediction. Times are compared by index, so they must be in station
// order. The tolerance is needed because a prediction may have been refined for the zone's centre
// and differ from the crossing time that led to it.
bool duplicateOfFound(const std::vector<CommonTransitWindow>& found, TransitTarget target,
                      const std::vector<base::DateTime>& times) {
  return std::any_of(found.begin(), found.end(), [&](const CommonTransitWindow& window) {
    if (window.target != target || window.predictions.size() != times.size()) return false;
    for (std::size_t i = 0; i < times.size(); ++i) {
      if (std::llabs(window.predictions[i].time.difference(times[i]).inMilliseconds()) >= kDuplicateMs) return false;
    }
    return true;
  });
}

void sortByBaseTime(std::vector<CommonTransitWindow>& windows) {
  // The stable sort keeps windows with equal base times in the order they were found.
  std::stable_sort(windows.begin(), windows.end(), [](const CommonTransitWindow& a, const CommonTransitWindow& b) {
    return a.baseTime.isBefore(b.baseTime);
  });
}

}  // namespace

// Builds the zone in the projection's plane, in km, and gives up at the first test that fails.
// With a distance limit the projection must be centred on the observer, because the limit circle
// is drawn around the plane's origin; both searches choose their projection that way. When given,
// perStationTimes needs one entry per station, in station order.
std::optional<CommonTransitWindow> commonTransitZone(std::vector<StationSearchContext>& stations,
                                                     TransitTarget target, const base::DateTime& baseTime,
                                                     const LocalTangentProjection& projection,
                                                     std::optional<double> distanceLimitKm,
                                                     const std::string& sourceLabel,
                                                     const std::optional<std::vector<base::DateTime>>& perStationTimes,
                                                     int windowMinutes) {
  // A cheap rejection before the outlines, each of which takes 64 × 18 = 1152 sky offsets. It
  // compares the stations at one instant, so it does not apply when they have their own times.
  if (!perStationTimes && convexSeparationRatio(stations, target, baseTime, projection, distanceLimitKm) > 1.01) {
    return std::nullopt;
  }
  const auto timeOf = [&](std::size_t j) { return perStationTimes ? perStationTimes->at(j) : baseTime; };
  std::vector<common::PlanePoint> polygon;
  for (std::size_t j = 0; j < stations.size(); ++j) {
    const auto model = cachedZoneModel(stations[j], target, timeOf(j), projection, distanceLimitKm);
    if (!model) return std::nullopt;
    std::vector<common::PlanePoint> outline = stationOutline(stations[j], target, timeOf(j), projection, *model);
    // The first outline starts the polygon and each later one cuts it down to the shared area.
    // Fewer than three vertices means the stations share no area.
    polygon = j == 0 ? std::move(outline) : clipConvexPolygon(polygon, outline);
    if (polygon.size() < 3) return std::nullopt;
  }
  if (distanceLimitKm) {
    // The circle is approximated by a polygon inscribed in it, so the zone never reaches past the
    // limit. Its edges fall short by at most 0.03 %, or about 30 m for a limit of 100 km.
    std::vector<common::PlanePoint> circle;
    for (int k = 0; k < kLimitCircleVertices; ++k) {
      const double theta = k * 2 * M_PI / kLimitCircleVertices;
      circle.push_back({*distanceLimitKm * std::cos(theta), *distanceLimitKm * std::sin(theta)});
    }
    polygon = clipConvexPolygon(polygon, circle);
    if (polygon.size() < 3) return std::nullopt;
  }
  double twiceArea = 0;
  common::PlanePoint centre{0, 0};
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const common::PlanePoint& p = polygon[i];
    const common::PlanePoint& q = polygon[(i + 1) % polygon.size()];
    // The shoelace sum gives twice the signed area. The centre is the plain mean of the vertices,
    // not the area centroid, but for a convex polygon it still lies inside.
    twiceArea += p.x * q.y - q.x * p.y;
    centre.x += p.x / static_cast<double>(polygon.size());
    centre.y += p.y / static_cast<double>(polygon.size());
  }
  // Written as a negated comparison so that a NaN area is rejected along with a vanishing one.
  if (!(std::abs(twiceArea) >= 1e-10)) return std::nullopt;
  if (distanceLimitKm && std::hypot(centre.x, centre.y) > *distanceLimitKm) return std::nullopt;
  // Checks the centre and each vertex again with real sky offsets, since the polygon came from
  // sampled outlines and clipping. One point off one station's disc discards the whole zone.
  for (std::size_t j = 0; j < stations.size(); ++j) {
    if (!seenOnDisc(stations[j], target, timeOf(j), projection, centre, false)) return std::nullopt;
    for (const common::PlanePoint& vertex : polygon) {
      if (!seenOnDisc(stations[j], target, timeOf(j), projection, vertex, false)) return std::nullopt;
    }
  }
  CommonTransitWindow window;
  window.target = target;
  window.baseTime = baseTime;
  window.sourceLabel = sourceLabel;
  if (!perStationTimes) {
    // Adds the time the stations remain together after the base instant to the time before it.
    // With separate times there is no shared instant, and the duration stays 0.
    window.duration = durationExtent(stations, target, baseTime, projection, centre, 1) +
                      durationExtent(stations, target, baseTime, projection, centre, -1);
  }
  const LatLngPair centreLatLng = planeToLatLon(projection, centre);
  window.centreLatitude = centreLatLng[0];
  window.centreLongitude = centreLatLng[1];
  for (const common::PlanePoint& vertex : polygon) window.outline.push_back(planeToLatLon(projection, vertex));
  for (std::size_t j = 0; j < stations.size(); ++j) {
    const TleRecord& set = elementSetForTime(stations[j], timeOf(j));
    window.elementSets.push_back(set);
    const StationTransitQuery query{stations[j].name, set, stations[j].sizeValue};
    // One shared instant is described as it stands; a station's own time,
    // found at the crossing point, is refined for the zone's centre.
    window.predictions.push_back(
        perStationTimes
            ? kStationTransitEngine.predictStationTransit(query, target, timeOf(j), centreLatLng[0], centreLatLng[1])
            : kStationTransitEngine.predictStationTransitAt(query, target, timeOf(j), centreLatLng[0],
                                                            centreLatLng[1]));
  }
  window.perStationTimes = perStationTimes.has_value();
  window.windowMinutes = windowMinutes;
  return window;
}

std::vector<CommonTransitWindow> findCommonTransitWindows(int days, base::Duration window,
                                                          std::optional<double> distanceLimitKm,
                                                          std::vector<StationSearchContext>& stations,
                                                          const std::string& sourceLabel,
                                                          const base::DateTime& rangeStart, double observerLatitude,
                                                          double observerLongitude,
                                                          const std::vector<TransitTarget>& targets,
                                                          const std::stop_token& stop) {
  // Crossing needs at least two stations, and the code below reads the first two indexes without
  // further checks.
  if (stations.size() < 2 || days <= 0 || window.isNegative() || !distinctCatalogNumbers(stations)) return {};
  if (window == base::Duration()) {
    return sameInstantWindows(days, distanceLimitKm, stations, sourceLabel, rangeStart, targets, observerLatitude,
                              observerLongitude, stop);
  }
  const std::int64_t startMs = rangeStart.millisecondsSinceEpoch();
  const std::int64_t endMs = startMs + days * kDayMs;
  const double windowMs = static_cast<double>(window.inMilliseconds());
  const int windowMinutes = static_cast<int>(window.inMinutes());
  std::vector<CommonTransitWindow> found;
  for (const TransitTarget target : targets) {
    std::vector<TrackSegmentIndex> indexes;
    for (StationSearchContext& station : stations) {
      throwIfTransitSearchStopped(stop);
      indexes.push_back(buildSegmentIndex(trackSegments(station, target, startMs, endMs)));
    }
    // Only the first two stations' tracks are crossed with each other; further stations are fitted
    // to each crossing afterwards, which avoids testing combinations of segments from every
    // station.
    for (const TrackSegment& s : indexes[0].segments) {
      throwIfTransitSearchStopped(stop);
      for (const std::size_t j : segmentCandidates(indexes[1], s)) {
        const TrackSegment& other = indexes[1].segments[j];
        // Midpoints only approximate the crossing times, so 20 s of slack is added here; a 60
        // minute window admits 3,620,000 ms. The exact spread is tested once the times are
        // refined.
        if (std::abs(s.midpointMs() - other.midpointMs()) > windowMs + 20'000) continue;
        LocalTangentProjection p1;
        initLocalTangentProjection(p1, s.start[0], s.start[1]);
        const auto crossing = segmentCrossing(s, other, p1);
        if (!crossing) continue;
        const auto refined = refineCrossingTimes(stations, target, s, other, *crossing, p1);
        if (!refined) continue;
        const std::int64_t first = refined->first.millisecondsSinceEpoch();
        const std::int64_t second = refined->second.millisecondsSinceEpoch();
        // Refinement can move a time outside the searched range, so both are checked again.
        if (first < startMs || first > endMs || second < startMs || second > endMs) continue;
        const auto y = cachedGroundPoint(stations[0], target, refined->first);
        if (!y) continue;
        // The crossing point is not the zone's centre, so this coarse filter allows 100 km extra:
        // a limit of 50 km lets through points up to 150 km away. commonTransitZone applies the
        // exact limit.
        if (distanceLimitKm &&
            haversineDistanceKm(observerLatitude, observerLongitude, (*y)[0], (*y)[1]) > *distanceLimitKm + 100) {
          continue;
        }
        LocalTangentProjection p2;
        // The limit circle needs the observer at the origin; without a limit the plane is centred
        // on the crossing itself.
        if (distanceLimitKm) {
          initLocalTangentProjection(p2, observerLatitude, observerLongitude);
        } else {
          initLocalTangentProjection(p2, (*y)[0], (*y)[1]);
        }
        std::vector<base::DateTime> times{refined->first, refined->second};
        bool fitted = true;
        // Each further station is given the times chosen so far, and its own is appended in
        // station order, as duplicateOfFound and commonTransitZone expect. The first station
        // without a time ends the attempt.
        for (std::size_t k = 2; k < stations.size() && fitted; ++k) {
          const auto time = nearestPassTime(stations[k], target, indexes[k], *y, times, window);
          if (time) {
            times.push_back(*time);
          } else {
            fitted = false;
          }
        }
        if (!fitted) continue;
        const auto [earliest, latest] = std::minmax_element(times.begin(), times.end());
        // Measures the spread over the full set of times. With a 10 minute window, times at 0, 6
        // and 11 minutes are rejected although neighbours are close enough.
        if (static_cast<double>(latest->difference(*earliest).inMilliseconds()) > windowMs) continue;
        // Tested before the zone is built, which is the expensive part.
        if (duplicateOfFound(found, target, times)) continue;
        if (auto zone = commonTransitZone(stations, target, *earliest, p2, distanceLimitKm, sourceLabel, times,
                                          windowMinutes)) {
          found.push_back(std::move(*zone));
        }
      }
    }
  }
  sortByBaseTime(found);
  return found;
}

// Samples the stations' ground spread every 20 s for each target and refines the promising dips to
// about a millisecond. It reads stations[0] directly, so the list must not be empty;
// findCommonTransitWindows checks the inputs before calling it.
std::vector<CommonTransitWindow> sameInstantWindows(int days, std::optional<double> distanceLimitKm,
                                                    std::vector<StationSearchContext>& stations,
                                                    const std::string& sourceLabel, const base::DateTime& rangeStart,
                                                    const std::vector<TransitTarget>& targets,
                                                    double observerLatitude, double observerLongitude,
                                                    const std::stop_token& stop) {
  constexpr std::int64_t kStepMs = 20'000;
  // Ground points farther apart than this at one instant cannot share a zone
  // a few km across, even between samples.
  constexpr double kNearKm = 300;
  const std::int64_t startMs = rangeStart.millisecondsSinceEpoch();
  const std::int64_t endMs = startMs + days * kDayMs;
  std::vector<CommonTransitWindow> found;
  // The largest distance between the stations' ground points at an instant,
  // +∞ when one has none.
  const auto spreadAt = [&](TransitTarget target, double ms) {
    const base::DateTime at = base::DateTime::fromMillisecondsSinceEpoch(std::llround(ms), true);
    std::vector<LatLngPair> points;
    for (StationSearchContext& station : stations) {
      const auto point = cachedGroundPoint(station, target, at);
      // Infinity fails the kNearKm test and loses to any finite spread in the refinement, so a
      // missing ground point needs no separate handling.
      if (!point) return std::numeric_limits<double>::infinity();
      points.push_back(*point);
    }
    double spread = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      for (std::size_t j = i + 1; j < points.size(); ++j) {
        spread = std::max(spread, haversineDistanceKm(points[i][0], points[i][1], points[j][0], points[j][1]));
      }
    }
    return spread;
  };
  for (const TransitTarget target : targets) {
    std::vector<double> spreads;
    for (std::int64_t t = startMs; t <= endMs; t += kStepMs) {
      throwIfTransitSearchStopped(stop);
      spreads.push_back(spreadAt(target, static_cast<double>(t)));
    }
    for (std::size_t i = 0; i < spreads.size(); ++i) {
      throwIfTransitSearchStopped(stop);
      // Only the sampled minima of the spread are refined.
      if (!(spreads[i] < kNearKm)) continue;
      // The left test lets equal spreads through and the right test does not, so a flat run is
      // refined once, at its last sample. For 240, 90, 90, 150 the second 90 is kept.
      if (i > 0 && spreads[i - 1] < spreads[i]) continue;
      if (i + 1 < spreads.size() && spreads[i + 1] <= spreads[i]) continue;
      const std::int64_t t = startMs + static_cast<std::int64_t>(i) * kStepMs;
      // The minimum can lie on either side of the sample, so the bracket extends one step each
      // way, cut to the searched range.
      double lo = static_cast<double>(std::max(startMs, t - kStepMs));
      double hi = static_cast<double>(std::min(endMs, t + kStepMs));
      // Each step drops the third next to the worse probe, which assumes a single dip in the
      // bracket. From 40,000 ms it takes 27 steps to get below 1 ms, so the cap of 30 is enough.
      for (int step = 0; step < 30 && hi - lo > 1; ++step) {
        const double third = (hi - lo) / 3;
        if (spreadAt(target, lo + third) <= spreadAt(target, hi - third)) {
          hi -= third;
        } else {
          lo += third;
        }
      }
      const base::DateTime instant = base::DateTime::fromMillisecondsSinceEpoch(std::llround((lo + hi) / 2), true);
      const auto y = cachedGroundPoint(stations[0], target, instant);
      if (!y) continue;
      if (distanceLimitKm &&
          haversineDistanceKm(observerLatitude, observerLongitude, (*y)[0], (*y)[1]) > *distanceLimitKm + 100) {
        continue;
      }
      // The stations share one instant here, so the list of times repeats it once per station.
      if (duplicateOfFound(found, target, std::vector<base::DateTime>(stations.size(), instant))) continue;
      LocalTangentProjection projection;
      if (distanceLimitKm) {
        initLocalTangentProjection(projection, observerLatitude, observerLongitude);
      } else {
        initLocalTangentProjection(projection, (*y)[0], (*y)[1]);
      }
      // Passing no separate times makes commonTransitZone treat the instant as shared: it applies
      // the separation test and measures the duration.
      if (auto zone = commonTransitZone(stations, target, instant, projection, distanceLimitKm, sourceLabel)) {
        found.push_back(std::move(*zone));
      }
    }
  }
  sortByBaseTime(found);
  return found;
}

}  // namespace orvane::aerospace
