/*
 * Lays out the shots that cover a requested part of the sky with a frame of given size, and looks
 * shots up in the result. computeShotPlan first decides on pole shots and the pitches of the rows,
 * then finds the azimuth width each row can rely on and spreads its yaws accordingly. Layout
 * carries the running row and shot numbers through this, so rows have to be created from the
 * zenith down to the nadir. Lookups return pointers into the plan or the numbers stored there.
 */
#include "planning/photo_calculators/panorama/core/panorama_shot_plan.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/angle_math.h"

namespace orvane::planning {

int PanoramaShotPlan::countShots() const {
  int count = 0;
  for (const PanoramaRow& row : rows) count += static_cast<int>(row.shots.size());
  return count;
}

ShotFrame frameForShot(const PanoramaShot& shot) {
  return ShotFrame(shot.frameH, shot.frameV, shot.yaw, shot.pitch, shot.fisheyeCircle);
}

const PanoramaShot* findShot(const PanoramaShotPlan& plan, int number) {
  for (const PanoramaRow& row : plan.rows) {
    for (const PanoramaShot& shot : row.shots) {
      if (shot.number == number) return &shot;
    }
  }
  // An unknown number falls back to the first shot, so null means the plan has no shots.
  for (const PanoramaRow& row : plan.rows) {
    if (!row.shots.empty()) return &row.shots.front();
  }
  return nullptr;
}

std::optional<int> shotNumberAt(const PanoramaShotPlan& plan, bool rowFocus, std::optional<int> rowNumber,
                                std::optional<int> indexInRow) {
  if (!rowFocus || !rowNumber || !indexInRow) return std::nullopt;
  if (*rowNumber < 1 || *rowNumber > static_cast<int>(plan.rows.size())) return std::nullopt;
  // Indexing by number works because computeShotPlan numbers rows from 1 in the order it adds
  // them.
  const PanoramaRow& row = plan.rows[static_cast<size_t>(*rowNumber - 1)];
  if (*indexInRow < 1 || *indexInRow > static_cast<int>(row.shots.size())) return std::nullopt;
  return row.shots[static_cast<size_t>(*indexInRow - 1)].number;
}

double clampedCenterElevation(const PanoramaRequest& request) {
  if (request.verticalSweep >= 180) return std::clamp(request.centerEl, -90.0, 90.0);
  const double s = std::max(request.verticalSweep, 0.0);
  // Keeps the band inside the sphere: a sweep of 60 limits the centre to -60..60, so a centre of
  // 80 becomes 60 and the band 30..90.
  return std::clamp(request.centerEl, s / 2 - 90, 90 - s / 2);
}

double rowCoverageWidth(std::optional<double> circle, double h, double v, double bandBottom, double bandTop,
                        double pitch) {
  const ShotFrame frame(h, v, 0, pitch, circle);
  // The narrowest of nine samples across the band counts, so that neighbouring shots still meet
  // where the frame covers the least azimuth. The floor of a tenth of h keeps the width above
  // zero, as rowYaws divides by it.
  double narrowest = 360;
  for (int j = 0; j <= 8; ++j) {
    const double elevation = std::clamp(bandBottom + j * (bandTop - bandBottom) / 8, -90.0, 90.0);
    narrowest = std::min(narrowest, 2 * frame.halfWidthAt(elevation));
  }
  return std::max(narrowest, 0.1 * h);
}

double snapStepToClick(double overlapWidth, double width, double clickStep) {
  const double s = width - overlapWidth;
  // The remainder goes into the overlap: width 40 with overlap 16 leaves a step of 24, and a click
  // of 10 turns that into overlap 20 and step 20. A click larger than the step leaves the overlap
  // as it is.
  if (clickStep <= s) return overlapWidth + std::fmod(s, clickStep);
  return overlapWidth;
}

std::optional<std::pair<int, double>> rowShotCount(double overlapPercent, double sweep, double width,
                                                   double clickStep) {
  if (!(width > 0)) return std::nullopt;
  if (sweep <= width) return std::pair{1, 0.0};
  double overlapWidth = overlapPercent / 100 * width;
  if (clickStep > 0) overlapWidth = snapStepToClick(overlapWidth, width, clickStep);
  const double step = width - overlapWidth;
  if (!(step > 0)) return std::nullopt;
  // Starts from the count without overlap and adds shots until the sweep is covered. For a sweep
  // of 180, width 40 and overlap 16 it starts at 5 and stops at 7, which covers 7 * 40 - 6 * 16 =
  // 184.
  int count = static_cast<int>(std::ceil(sweep / width));
  while (count * width - (count - 1) * overlapWidth < sweep && count <= 1000) ++count;
  return std::pair{count, step};
}

namespace {

// Working state of one computeShotPlan call. It refers to the request, which must outlive it, and
// its initialiser there depends on the order of these fields.
struct Layout {
  const PanoramaRequest& request;
  double h, v, keep, centerAz, hs;
  bool fullCircle;
  int nextRow = 1;
  int nextShot = 1;

  PanoramaShot shotAt(int rowNumber, int index, double yaw, double pitch, bool pole) {
    return PanoramaShot{nextShot++, rowNumber, index, yaw, pitch, h, v, pole, request.fisheyeCircle};
  }

  PanoramaRow poleRow(double pitch) {
    PanoramaRow row{nextRow++, pitch, {}, true, 0};
    row.shots.push_back(shotAt(row.rowNumber, 1, centerAz, pitch, true));
    return row;
  }

  // The yaws of a row whose frames cover `width` degrees of azimuth each.
  std::pair<std::vector<double>, double> rowYaws(double width) const {
    std::vector<double> yaws;
    if (fullCircle) {
      double step = 360;
      if (width < 360) {
        // Width 40 at 40 % overlap keeps 24. A click of 7 gives a step of 21 and 18 shots, the
        // last only 3 degrees before the first. Without a usable click the circle is divided
        // evenly.
        const double kept = width * keep;
        const double k = request.clickdegH;
        // The largest click multiple that keeps the overlap; the gap back to
        // the first shot may be smaller, which only adds overlap at the seam.
        step = (k > 0 && k <= kept) ? std::floor(kept / k) * k : 360 / std::max(std::ceil(360 / kept), 1.0);
      }
      // The 1e-9 stops rounding in 360 / step from adding a shot when the circle divides evenly.
      const int n = static_cast<int>(std::ceil(360 / step - 1e-9));
      if (n <= 1) step = 0;
      for (int l = 0; l < std::max(n, 1); ++l) yaws.push_back(base::normalizeDegrees(centerAz + l * step));
      return {yaws, step};
    }
    const auto counted =
        rowShotCount(request.overlap, hs, std::min(width, 360.0), request.clickdegH).value_or(std::pair{1, 0.0});
    const int n = counted.first;
    const double step = n < 2 ? 0 : counted.second;
    // Spreads the shots evenly about the centre: 7 shots at a step of 24 around 180 run from 108
    // to 252.
    for (int l = 0; l < n; ++l) yaws.push_back(base::normalizeDegrees(centerAz - (n - 1) * step / 2 + l * step));
    return {yaws, step};
  }
};

}  // namespace

PanoramaShotPlan computeShotPlan(const PanoramaRequest& request, double h, double v) {
  const double keep = 1 - std::clamp(request.overlap, 0, 90) / 100.0;
  const double centerAz = base::normalizeDegrees(request.centerAz);
  const double hs = std::clamp(request.horizontalSweep, 1.0, 360.0);
  const bool fullCircle = hs >= 360;
  const bool fullSphere = request.isFullSphere();

  PanoramaShotPlan plan;
  plan.frameH = h;
  plan.frameV = v;
  plan.fisheyeCircle = request.fisheyeCircle;
  plan.isFullSphere = fullSphere;
  plan.centerAz = centerAz;
  plan.horizontalSweep = hs;

  double rowStep = v * keep;
  const double kV = request.clickdegV;
  // Rounding down to a click multiple can only increase the overlap: 36 with a click of 15 becomes
  // 30. A click larger than the step is ignored.
  if (kV > 0 && kV <= rowStep) rowStep = std::floor(rowStep / kV) * kV;
  if (!(rowStep > 0) || !(h > 0) || !(v > 0)) return plan;  // no rows, band -90..90, centre 0

  const double dc = clampedCenterElevation(request);
  double top = 90, bottom = -90;
  if (request.verticalSweep < 180) {
    const double s = std::max(request.verticalSweep, 0.0);
    top = dc + s / 2;
    bottom = dc - s / 2;
  }

  const double halfMin = std::min(h, v) / 2;
  const bool zenith = fullCircle && top > 90 - halfMin;
  const bool nadir = fullCircle && bottom < halfMin - 90;
  // A pole shot reaches at least half its shorter side from the pole, and the rows must overlap
  // it. A 40 by 60 frame at 40 % overlap reaches down to 70, and the rows have to reach 78.
  const double upperLimit = zenith ? 90 - halfMin * keep : top;
  const double lowerLimit = nadir ? halfMin * keep - 90 : bottom;
  const double margin = 0.95 * v / 2;  // half a frame less 5 %

  std::vector<double> pitches;
  // The limits cross when pole shots suffice. With that frame, a full-circle band of 80..90 has
  // its upper limit at 78, so no ordinary row is added.
  if (upperLimit >= lowerLimit) {
    if (!fullSphere) {
      // Frame height 60 gives a margin of 28.5. Limits of -50..50 at a row step of 36 leave 43 to
      // bridge, hence 2 steps and 3 rows, at 36, 0 and -36.
      const int n = upperLimit - lowerLimit <= 2 * margin
                        ? 1
                        : static_cast<int>(std::ceil((upperLimit - lowerLimit - 2 * margin) / rowStep)) + 1;
      for (int j = 0; j < n; ++j) {
        pitches.push_back((upperLimit + lowerLimit) / 2 + (n - 1) * rowStep / 2 - j * rowStep);
      }
    } else {
      // A full sphere grows up and down from its first row until the margin reaches both limits.
      // With first row 20, step 36 and limits of -78..78 the rows are 56, 20, -16 and -52.
      const double first = snapElevationToClick(
          request.horizonElevation ? *request.horizonElevation : defaultHorizonElevation(v), request.clickdegV);
      pitches.push_back(first);
      for (double p = first; p + margin < upperLimit;) pitches.push_back(p += rowStep);
      for (double p = first; p - margin > lowerLimit;) pitches.push_back(p -= rowStep);
    }
    // The loops above add pitches upwards and then downwards; numbering and the neighbour bands
    // below need them from highest to lowest.
    std::sort(pitches.begin(), pitches.end(), std::greater<>());
  }

  Layout layout{request, h, v, keep, centerAz, hs, fullCircle};
  if (zenith) plan.rows.push_back(layout.poleRow(90));
  const size_t count = pitches.size();
  // An index rather than a pointer, because adding rows can move the ones already stored.
  std::optional<size_t> nearestHorizon;
  for (size_t j = 0; j < count; ++j) {
    const double p = pitches[j];
    // A row answers for the band halfway to its neighbours, and an outermost row for up to its
    // margin, cut at the limits.
    double upper = j == 0 ? std::min(upperLimit, p + margin) : std::min(upperLimit, p + rowStep / 2);
    double lower = j + 1 == count ? std::max(lowerLimit, p - margin) : std::max(lowerLimit, p - rowStep / 2);
    // A first row set to 85 can lie above an upper limit of 78; widening the band to include the
    // pitch keeps its ends in order.
    lower = std::min(lower, p);
    upper = std::max(upper, p);
    const double width = rowCoverageWidth(request.fisheyeCircle, h, v, lower, upper, p);
    const auto [yaws, step] = layout.rowYaws(width);
    PanoramaRow row{layout.nextRow++, p, {}, false, step};
    for (size_t l = 0; l < yaws.size(); ++l) {
      row.shots.push_back(layout.shotAt(row.rowNumber, static_cast<int>(l) + 1, yaws[l], p, false));
    }
    plan.rows.push_back(std::move(row));
    if (!nearestHorizon || std::fabs(p) < std::fabs(plan.rows[*nearestHorizon].pitch)) {
      nearestHorizon = plan.rows.size() - 1;
    }
  }
  if (nadir) plan.rows.push_back(layout.poleRow(-90));

  plan.horizonYawStep = nearestHorizon ? plan.rows[*nearestHorizon].yawStep : 0;
  // A lone row has no spacing to report, but a full sphere keeps its step whatever its row count.
  plan.rowStep = (count <= 1 && !fullSphere) ? 0 : rowStep;
  plan.bottomElevation = bottom;
  plan.topElevation = top;
  plan.centerEl = dc;
  return plan;
}

}  // namespace orvane::planning
