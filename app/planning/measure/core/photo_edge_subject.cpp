/*
 * Finds the box around a photo's subject, in fractions of the picture. detectSubject first follows
 * the silhouette downwards from its top against the sky mask, and falls back to sums of edge
 * strength per column and row when there is no mask or no usable silhouette. The silhouette way
 * also collects the left and right end of the subject in each accepted row, from which
 * verticalVanishingRow fits two lines and intersects them. A given base row replaces the detected
 * foot in both ways.
 */
#include "planning/measure/core/photo_edge_subject.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

namespace {

int roundToInt(double v) { return static_cast<int>(std::round(v)); }

// A base row that is not a number is no base row: it would reach the pixel
// arithmetic as an undefined integer.
std::optional<double> usableBaseRow(std::optional<double> baseRow) {
  return baseRow && std::isfinite(*baseRow) ? baseRow : std::nullopt;
}

}  // namespace

std::optional<SubjectBox> detectSubject(PhotoEdgeMap& map, std::optional<double> baseRow) {
  if (const std::vector<std::uint8_t>* mask = skyMask(map)) {
    if (auto box = detectSubjectBySilhouette(map, *mask, baseRow)) return box;
  }
  return detectSubjectByProjection(map, baseRow);
}

std::optional<SubjectBox> detectSubjectBySilhouette(const PhotoEdgeMap& map, const std::vector<std::uint8_t>& mask,
                                                    std::optional<double> baseRow) {
  baseRow = usableBaseRow(baseRow);
  const int w = map.width;
  const int h = map.height;
  // The sky lambda indexes the mask without a check, so its size must match the map.
  if (w == 0 || h == 0 || mask.size() != map.grey.size()) return std::nullopt;
  const auto sky = [&](int x, int y) { return mask[map.indexOf(x, y)] != 0; };
  const int mx = roundToInt(0.04 * w);
  const int my = roundToInt(0.02 * h);

  int topRow = -1;
  int l = 0;
  for (int y = my; y <= h - my - 1 && topRow < 0; ++y) {
    for (int x = mx; x <= w - mx - 1; ++x) {
      // Two neighbouring pixels must be free of sky, so a speck one pixel wide does not become the
      // top of the subject.
      if (!sky(x, y) && (x + 1 >= w || !sky(x + 1, y))) {
        topRow = y;
        l = x;
        break;
      }
    }
  }
  if (topRow < 0) return std::nullopt;
  // The scan stopped at the first pixel inside the margin; the run is now widened to its full
  // extent, past the margin if need be.
  int r = l;
  while (l > 0 && !sky(l - 1, topRow)) --l;
  while (r < w - 1 && !sky(r + 1, topRow)) ++r;

  // For a map of 1024 × 768 these come to a slack of 12, a growth of 61, a gap of 38 and a reach
  // of 51 pixels.
  const int slack = std::max(roundToInt(0.012 * w), 2);
  const int maxGrowth = std::max(roundToInt(0.06 * w), 4);
  const int maxGap = std::max(roundToInt(0.05 * h), 4);
  const int reach = std::max(roundToInt(0.05 * w), 4 * slack);
  // A run belongs to a subject standing against the sky only while sky lies
  // near one of its ends; a run filling the frame is the ground.
  const auto skyBordersRun = [&](int y, int g, int j) {
    for (int x = g - 1; x >= std::max(g - reach, 0); --x) {
      if (sky(x, y)) return true;
    }
    for (int x = j + 1; x <= std::min(j + reach, w - 1); ++x) {
      if (sky(x, y)) return true;
    }
    return false;
  };
  std::vector<SilhouetteRun> runs;
  int gapCount = 0;
  int lastRow = topRow;
  for (int y = topRow + 1; y <= h - my - 1; ++y) {
    // The run is searched only around the previous one, so each side can move outwards by at most
    // slack pixels per row. Sky between the first and last subject pixel is ignored.
    const int from = std::max(l - slack, 0);
    const int to = std::min(r + slack, w - 1);
    int g = -1;
    int j = -1;
    for (int x = from; x <= to; ++x) {
      if (!sky(x, y)) {
        if (g < 0) g = x;
        j = x;
      }
    }
    if (g < 0) {
      // Counts sky rows in succession. A short gap is bridged with l and r unchanged, and lastRow
      // stays at the last row that held the subject.
      if (++gapCount > maxGap) break;
      continue;
    }
    if ((j - r) + (l - g) > maxGrowth || !skyBordersRun(y, g, j)) break;
    runs.push_back({y, g, j});
    gapCount = 0;
    // The next row is searched from this run, and the box finally takes its sides from the lowest
    // accepted run, not from the widest.
    l = g;
    r = j;
    lastRow = y;
  }

  const double top = static_cast<double>(topRow) / h;
  const double bottom = baseRow ? *baseRow : static_cast<double>(lastRow) / h;
  // Also rejects a base row that lies above the top, where the difference is negative.
  if (bottom - top < 0.05) return std::nullopt;
  SubjectBox box{.left = static_cast<double>(l) / w,
                 .right = static_cast<double>(r) / w,
                 .top = top,
                 .bottom = bottom,
                 .vanishingRow = verticalVanishingRow(map, runs)};
  // A subject one or two pixels wide still gets a box of some width.
  if (r - l < std::max(0.01 * w, 3.0)) box.right = static_cast<double>(r + 1) / w;
  return box;
}

// Least squares for x = a + b·y. x depends on y because the edges are close to vertical, where a
// slope in x would grow without bound. Rows 0, 1, 2 with x 10, 12, 14 give a denominator of 6, b =
// 2, a = 10 and rms 0.
std::optional<EdgeLineFit> fitEdgeLine(std::span<const double> ys, std::span<const double> xs) {
  const std::size_t n = std::min(ys.size(), xs.size());
  double sy = 0;
  double syy = 0;
  double sx = 0;
  double sxy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sy += ys[i];
    syy += ys[i] * ys[i];
    sx += xs[i];
    sxy += xs[i] * ys[i];
  }
  const double denominator = n * syy - sy * sy;
  // The denominator is 0 for a single point or when all rows are equal, as no slope follows from
  // them.
  if (n == 0 || std::abs(denominator) < 1e-9) return std::nullopt;
  EdgeLineFit fit;
  fit.b = (n * sxy - sy * sx) / denominator;
  fit.a = (sx - fit.b * sy) / n;
  double squares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double residual = xs[i] - (fit.a + fit.b * ys[i]);
    squares += residual * residual;
  }
  fit.rms = std::sqrt(squares / n);
  return fit;
}

std::optional<double> verticalVanishingRow(const PhotoEdgeMap& map, std::span<const SilhouetteRun> runs) {
  // A map 768 pixels high needs at least 62 rows, since 0.08 × 768 is 61.44.
  if (runs.empty() || static_cast<double>(runs.size()) < std::max(0.08 * map.height, 24.0)) return std::nullopt;
  std::vector<double> ys;
  std::vector<double> lefts;
  std::vector<double> rights;
  for (const SilhouetteRun& run : runs) {
    ys.push_back(run.y);
    lefts.push_back(run.left);
    rights.push_back(run.right);
  }
  const auto left = fitEdgeLine(ys, lefts);
  const auto right = fitEdgeLine(ys, rights);
  if (!left || !right) return std::nullopt;
  const double tolerance = std::max(0.012 * map.width, 2.0);
  // Ragged sides make the fit meaningless, and nearly equal slopes would make the division below
  // blow up.
  if (left->rms > tolerance || right->rms > tolerance || std::abs(left->b - right->b) < 1e-4) return std::nullopt;
  // The row where both lines have the same x. Left 100 + 0.1y and right 300 − 0.1y meet at 200 /
  // 0.2 = 1000, which is 1.30 as a fraction of a height of 768.
  const double meeting = (right->a - left->a) / (left->b - right->b);
  const double first = runs.front().y;
  const double last = runs.back().y;
  // Sides that cross within the subject's own rows, give or take 4, do not describe a vanishing
  // point; runs are in order from top to bottom.
  if (meeting > first - 4 && meeting < last + 4) return std::nullopt;
  if (std::abs(meeting - first) > 40.0 * map.height) return std::nullopt;
  return meeting / map.height;
}

// Looks at bins from `from` up to but not including `to`, passing over those within `radius` of
// `around`. Of equal bins the lowest index wins, and a range without a positive bin gives none.
std::optional<int> strongestBin(std::span<const double> bins, int from, int to, std::optional<int> around,
                                int radius) {
  const int last = std::min(to, static_cast<int>(bins.size()));
  std::optional<int> best;
  for (int i = std::max(from, 0); i < last; ++i) {
    if (around && std::abs(i - *around) <= radius) continue;
    if (!best || bins[i] > bins[*best]) best = i;
  }
  if (!best || !(bins[*best] > 0)) return std::nullopt;
  return best;
}

std::optional<SubjectBox> detectSubjectByProjection(const PhotoEdgeMap& map, std::optional<double> baseRow) {
  baseRow = usableBaseRow(baseRow);
  const int w = map.width;
  const int h = map.height;
  const int mx = roundToInt(0.02 * w);
  const int my = roundToInt(0.02 * h);
  if (w - 2 * mx <= 15 || h - 2 * my <= 15) return std::nullopt;

  std::vector<double> columns(w, 0.0);
  for (int y = my; y <= h - my - 1; ++y) {
    for (int x = mx; x <= w - mx - 1; ++x) {
      const std::size_t i = map.indexOf(x, y);
      // Only pixels with a mainly horizontal gradient count, so upright edges pile up in their
      // column while level ones add nothing.
      if (map.absGy(i) < map.absGx(i)) columns[x] += map.absGx(i);
    }
  }
  const int separation = std::max(roundToInt(0.06 * w), 8);
  const auto firstSide = strongestBin(columns, mx, w - mx);
  if (!firstSide) return std::nullopt;
  // Skips the surroundings of the first side, as a thick edge would otherwise supply both sides.
  const auto secondSide = strongestBin(columns, mx, w - mx, firstSide, separation);
  if (!secondSide) return std::nullopt;
  const int left = std::min(*firstSide, *secondSide);
  const int right = std::max(*firstSide, *secondSide);
  if (right - left < separation) return std::nullopt;

  std::vector<double> rows(h, 0.0);
  for (int y = my; y <= h - my - 1; ++y) {
    for (int x = left; x <= right; ++x) {
      const std::size_t i = map.indexOf(x, y);
      if (map.absGx(i) < map.absGy(i)) rows[y] += map.absGy(i);
    }
  }
  double bottom = 0;
  if (baseRow) {
    bottom = std::clamp(*baseRow * h, static_cast<double>(my), static_cast<double>(h - my));
  } else {
    // Without a base row the foot is the strongest level edge in the lower half, or the last row
    // inside the margin when there is none. For a height of 768 that means rows 384 to 752.
    bottom = strongestBin(rows, roundToInt(h / 2.0), h - my).value_or(h - my - 1);
  }
  // The upper limit stays at least one row past the margin, so the range is not empty even with a
  // foot at the very top.
  const auto top = strongestBin(rows, my, std::max(my + 1, roundToInt(bottom)));
  if (!top || bottom - *top < 0.05 * h) return std::nullopt;
  return SubjectBox{.left = static_cast<double>(left) / w,
                    .right = static_cast<double>(right) / w,
                    .top = static_cast<double>(*top) / h,
                    .bottom = bottom / h,
                    .vanishingRow = std::nullopt};
}

}  // namespace orvane::planning
