/*
 * Turns draw paths into filled bands, centre lines and labels for the map. Each polyline is walked
 * pair by pair; a pair is cut at the altitude band boundaries and its pieces join a run that grows
 * while the colour stays the same. The run becomes shapes when the colour changes, a pair cannot
 * be joined or the polyline ends. Run numbers continue across a corridor's polylines, which keeps
 * its shape ids distinct.
 */
#include "aerospace/corridors/core/corridor_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aerospace/corridors/core/corridor_altitude_band.h"
#include "aerospace/corridors/core/corridor_geodesy.h"
#include "aerospace/corridors/core/corridor_label_placement.h"
#include "aerospace/corridors/core/corridor_path_measure.h"
#include "aerospace/corridors/core/corridor_section_interpolation.h"

namespace orvane::aerospace {
namespace {

constexpr double kSelectedFillAlpha = 0.25;
constexpr double kFillAlpha = 0.12;
constexpr double kSelectedLineAlpha = 0.95;
constexpr double kLineAlpha = 0.65;
constexpr double kSelectedLineWidth = 3;
constexpr double kLineWidth = 1.5;

std::uint32_t withAlpha(std::uint32_t colour, double alpha) {
  // Rounds to the nearest byte: 0.25 gives 63.75, so 64.
  const auto a = static_cast<std::uint32_t>(std::lround(alpha * 255));
  return (colour & 0x00FFFFFFu) | (a << 24);
}

// Appends the run's shapes (when it has any) and empties it.
void emitInto(CorridorGeometry& geometry, CorridorRun& run, int corridorIndex, int selectedIndex, int& runNumber) {
  if (std::optional<CorridorRunShapes> shapes = emitCorridorRun(run, corridorIndex, selectedIndex, runNumber)) {
    geometry.polygons.push_back(std::move(shapes->band));
    geometry.polylines.push_back(std::move(shapes->line));
    // Only a run that gave shapes uses up a number, so the ids have no gaps.
    ++runNumber;
  }
  // Runs too short to draw are emptied too; otherwise their section would be joined to whatever
  // follows the break.
  run.sections.clear();
}

}  // namespace

std::vector<CorridorSection> splitAtBandBoundaries(const CorridorSection& a, const CorridorSection& b) {
  // Equal medians cross no boundary and would make the divisor below zero.
  if (a.median == b.median) return {a, b};
  std::vector<double> cuts;
  for (const double boundary : kCorridorBandBoundariesFeet) {
    const double t = (boundary - a.median) / (b.median - a.median);
    // The strict limits leave out a boundary that an end lies on exactly, which would only repeat
    // that end. For a boundary at 10,000, medians of 8,000 and 12,000 give t = 0.5.
    if (t > 0 && t < 1) cuts.push_back(t);
  }
  // The order of the cuts depends on whether the median rises or falls from a to b; sorting makes
  // them run from a to b either way.
  std::sort(cuts.begin(), cuts.end());
  std::vector<CorridorSection> pieces{a};
  for (const double t : cuts) pieces.push_back(interpolateCorridorSection(a, b, t));
  pieces.push_back(b);
  return pieces;
}

std::optional<CorridorRunShapes> emitCorridorRun(const CorridorRun& run, int corridorIndex, int selectedIndex,
                                                 int runNumber) {
  if (run.sections.size() < 2) return std::nullopt;
  const bool selected = corridorIndex == selectedIndex;
  const std::string stem =
      kCorridorShapeIdPrefix + std::to_string(corridorIndex) + "_" + std::to_string(runNumber);
  CorridorRunShapes shapes;
  std::vector<common::GeoPoint> rightEdge;
  for (const CorridorSection& s : run.sections) {
    // Both offsets are measured along this one direction, a quarter turn clockwise from the
    // bearing in radians, so a negative offset lands on the left side.
    const double across = s.bearing + std::numbers::pi / 2;
    shapes.band.outerRing.push_back(corridorDestinationPoint(s.left, s.latitude, s.longitude, across));
    rightEdge.push_back(corridorDestinationPoint(s.right, s.latitude, s.longitude, across));
    shapes.line.points.push_back({s.latitude, s.longitude});
  }
  // The second edge is added backwards so that the ring goes out along one side and returns along
  // the other. In forward order the outline would cross itself.
  shapes.band.outerRing.insert(shapes.band.outerRing.end(), rightEdge.rbegin(), rightEdge.rend());
  shapes.band.id = stem + "_band";
  shapes.band.strokeColour = withAlpha(run.colour, 0);
  shapes.band.strokeWidth = 0;
  shapes.band.fillColour = withAlpha(run.colour, selected ? kSelectedFillAlpha : kFillAlpha);
  shapes.band.drawingOrder = 0;
  shapes.line.id = stem + "_line";
  shapes.line.colour = withAlpha(run.colour, selected ? kSelectedLineAlpha : kLineAlpha);
  shapes.line.width = selected ? kSelectedLineWidth : kLineWidth;
  shapes.line.drawingOrder = 1;
  return shapes;
}

CorridorGeometry buildCorridorGeometry(const CorridorDrawRequest& request) {
  CorridorGeometry geometry;
  for (const CorridorDrawPath& path : request.drawPaths) {
    int runNumber = 0;
    for (const auto& polyline : path.polylines) {
      CorridorRun run;
      const auto emit = [&] { emitInto(geometry, run, path.index, request.selectedIndex, runNumber); };
      for (std::size_t i = 1; i < polyline.size(); ++i) {
        const CorridorDrawSection& a = polyline[i - 1];
        const CorridorDrawSection& b = polyline[i];
        // A hidden end or too long a gap closes the run, and the next pair that can be joined
        // starts a new one.
        if (!a.second || !b.second ||
            corridorDistanceKm(a.first.latitude, a.first.longitude, b.first.latitude, b.first.longitude) >
                kCorridorMaxJoinKm) {
          emit();
          continue;
        }
        const std::vector<CorridorSection> pieces = splitAtBandBoundaries(a.first, b.first);
        for (std::size_t j = 1; j < pieces.size(); ++j) {
          const CorridorSection& p = pieces[j - 1];
          const CorridorSection& q = pieces[j];
          // The middle decides the band because a piece's ends may lie on a boundary: from 10,000
          // down to 8,000 the middle is 9,000, nearGround, while the first end alone would give
          // lowerAirspace.
          const std::uint32_t colour = corridorBandColor(corridorBandOfAltitude((p.median + q.median) / 2));
          if (!run.sections.empty() && run.colour != colour) emit();
          if (run.sections.empty()) {
            run.colour = colour;
            // After a colour change, p is also the last section of the run just emitted, so the
            // two bands meet without a gap.
            run.sections.push_back(p);
          }
          run.sections.push_back(q);
        }
      }
      // Emits the run still open at the end of the polyline, so that it is not joined to the next
      // one.
      emit();
    }
  }
  geometry.labels = placeCorridorLabels(request.drawPaths, std::nullopt);
  geometry.drawPaths = request.drawPaths;
  return geometry;
}

}  // namespace orvane::aerospace
