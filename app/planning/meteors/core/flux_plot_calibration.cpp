/*
 * Finds the plot area in the picture of a chart and reads the number scales of its two vertical
 * axes. calibratePlotPicture leads: it looks for the frame in a raster of the whole picture,
 * shrunk if wide, then has readPlotAxis examine a full-size band around each side. There the axis
 * line, the ticks and their labels are found in that order, as each search is placed by the one
 * before, and a straight line is fitted through the label values. Rows and columns found in a
 * raster are turned back into picture pixels before they leave these steps. A step that is unsure
 * returns none instead of a guess.
 */
#include "planning/meteors/core/flux_plot_calibration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "base/base64_text.h"
#include "planning/meteors/core/flux_plot_digit_templates.h"

namespace orvane::planning {

namespace {

// Columns times rows must equal the 384 values of a GlyphVector, the size of each decoded template
// too.
constexpr int kGlyphColumns = 16;
constexpr int kGlyphRows = 24;
// Least dot product with the best template at which a digit is accepted. Both vectors have unit
// length, so this is the cosine between them: 1 for the same shape, whatever the overall strength
// of the ink.
constexpr double kTemplateMatch = 0.85;

using GlyphVector = std::array<double, 384>;

// The templates as unit vectors, prepared once.
const std::array<GlyphVector, 10>& digitVectors() {
  static const std::array<GlyphVector, 10> vectors = [] {
    std::array<GlyphVector, 10> out{};
    for (std::size_t digit = 0; digit < 10; ++digit) {
      const std::optional<std::string> bytes = base::decodeBase64(fluxPlotDigitTemplates()[digit]);
      std::vector<double> ink(384, 0.0);
      // A template that does not decode to 384 bytes stays blank. Its product with a glyph is then
      // 0, under kTemplateMatch, so that digit is not recognised while the others still are.
      if (bytes && bytes->size() == 384) {
        for (std::size_t i = 0; i < 384; ++i) ink[i] = static_cast<unsigned char>((*bytes)[i]) / 255.0;
      }
      // Source and target sizes are equal here, so each pixel maps onto itself and only the
      // scaling to unit length has an effect.
      out[digit] = resampleGlyph(ink, kGlyphColumns, kGlyphRows);
    }
    return out;
  }();
  return vectors;
}

int darkInColumn(const PlotRaster& raster, int column) {
  int count = 0;
  for (int row = 0; row < raster.height; ++row) count += raster.dark(column, row) ? 1 : 0;
  return count;
}

// Accepts the text only if all of it is one plain decimal: "1.2.3" stops at the second point and
// gives none, as do an empty text and a lone minus.
std::optional<double> parseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // from_chars takes a minus of its own, so without the second test "--5" would come out as 5.
  if (text.empty() || text.front() == '-') return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

// Only neighbours are compared, so a group may span more than 3 in total. For 10, 11, 12, 40 the
// step of 28 closes the first group and the result is 11, 40. Empty input gives an empty result.
std::vector<int> mergeNearbyIndices(const std::vector<int>& indices) {
  std::vector<int> merged;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= indices.size(); ++i) {
    // The pass with i equal to the size closes the last group; that test must come first, or
    // indices[i] would be read past the end.
    if (i == indices.size() || indices[i] - indices[i - 1] > 3) {
      if (start < i) merged.push_back(static_cast<int>(std::lround((indices[start] + indices[i - 1]) / 2.0)));
      start = i;
    }
  }
  return merged;
}

PlotRaster rasterizePlotRegion(const PlotPicture& picture, int x, int y, int width, int height, double scale) {
  PlotRaster raster;
  raster.originX = x;
  raster.originY = y;
  raster.scale = scale;
  raster.width = std::max(1, static_cast<int>(std::lround(width * scale)));
  raster.height = std::max(1, static_cast<int>(std::lround(height * scale)));
  // Starts white, so a raster pixel that covers nothing of the picture counts as neither dark nor
  // inked.
  raster.pixels.assign(static_cast<std::size_t>(raster.width) * raster.height, 255);
  const auto luminanceAt = [&picture](int px, int py) {
    const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(py) * picture.width + px) * 4];
    // On white: c·a + 255·(1 − a).
    const double alpha = p[3] / 255.0;
    const double r = p[0] * alpha + 255 * (1 - alpha);
    const double g = p[1] * alpha + 255 * (1 - alpha);
    const double b = p[2] * alpha + 255 * (1 - alpha);
    // The weights add up to 256, so white stays at 255.
    return (77 * r + 151 * g + 28 * b) / 256.0;
  };
  for (int row = 0; row < raster.height; ++row) {
    const int y0 = y + static_cast<int>(std::floor(row / scale));
    // Consecutive blocks share their boundary, so no picture row is skipped or counted twice when
    // shrinking: at scale 0.4, raster row 0 covers picture rows 0 and 1, and row 1 covers 2 to 4.
    // The maximum keeps a block at least one pixel high.
    const int y1 = std::max(y0 + 1, y + static_cast<int>(std::floor((row + 1) / scale)));
    for (int column = 0; column < raster.width; ++column) {
      const int x0 = x + static_cast<int>(std::floor(column / scale));
      const int x1 = std::max(x0 + 1, x + static_cast<int>(std::floor((column + 1) / scale)));
      double sum = 0;
      int count = 0;
      // Cut to the picture, because a block can reach past its edge when the raster size was
      // rounded up.
      for (int py = std::max(y0, 0); py < std::min(y1, picture.height); ++py) {
        for (int px = std::max(x0, 0); px < std::min(x1, picture.width); ++px) {
          sum += luminanceAt(px, py);
          ++count;
        }
      }
      if (count > 0) {
        // The mean is cut down, not rounded, so 169.6 becomes 169 and still counts as dark.
        raster.pixels[static_cast<std::size_t>(row) * raster.width + column] =
            static_cast<std::uint8_t>(std::clamp(static_cast<int>(sum / count), 0, 255));
      }
    }
  }
  return raster;
}

// Takes the outermost columns that are dark over more than 40 % of the height as the sides, then
// looks between them for rows that are dark nearly all the way across. The two uppermost such
// lines become top and bottom; lines further down are ignored.
std::optional<PlotFrameBox> findPlotFrame(const PlotRaster& raster) {
  const int w = raster.width;
  const int h = raster.height;
  int first = -1;
  int last = -1;
  for (int column = 0; column < w; ++column) {
    if (darkInColumn(raster, column) > 0.4 * h) {
      if (first < 0) first = column;
      last = column;
    }
  }
  if (first < 0 || last - first < 0.5 * w) return std::nullopt;
  std::vector<int> rows;
  // Two columns next to each side line are left out of the count. With sides at 100 and 1100 that
  // leaves 996 columns, of which more than 896.4 must be dark.
  const double needed = 0.9 * (last - first - 4);
  for (int row = 0; row < h; ++row) {
    int count = 0;
    for (int column = first + 2; column < last - 2; ++column) count += raster.dark(column, row) ? 1 : 0;
    if (count > needed) rows.push_back(row);
  }
  const std::vector<int> merged = mergeNearbyIndices(rows);
  if (merged.size() < 2) return std::nullopt;
  PlotFrameBox box;
  box.top = static_cast<int>(std::lround(raster.originY + merged[0] / raster.scale));
  box.bottom = static_cast<int>(std::lround(raster.originY + merged[1] / raster.scale));
  // Measured in picture pixels, after the scale has been undone, so the limit does not depend on
  // how far the picture was shrunk.
  if (box.bottom - box.top <= 39) return std::nullopt;
  box.left = static_cast<int>(std::lround(raster.originX + first / raster.scale));
  box.right = static_cast<int>(std::lround(raster.originX + last / raster.scale));
  return box;
}

// The band holds the frame's inside at its left end for the right axis and at its right end for
// the left axis, hence the two directions. Starting inside meets the axis line before the labels.
// In a band 460 rows high a column needs more than 322 dark pixels.
int findAxisColumn(const PlotRaster& raster, PlotAxisSide side) {
  for (int i = 0; i < raster.width; ++i) {
    const int column = side == PlotAxisSide::right ? i : raster.width - 1 - i;
    if (darkInColumn(raster, column) > 0.7 * raster.height) return column;
  }
  return -1;
}

std::vector<int> findTickRows(const PlotRaster& raster, int axisColumn, PlotAxisSide side) {
  // Nine columns that start 5 pixels away from the axis column, on the label side, so the
  // thickness of the line itself is not taken for a tick: columns 87 to 95 for a left axis at 100,
  // 105 to 113 for a right one.
  const int from = side == PlotAxisSide::left ? axisColumn - 13 : axisColumn + 5;
  const int to = from + 9;
  if (from < 0 || to > raster.width) return {};
  std::vector<int> rows;
  for (int row = 0; row < raster.height; ++row) {
    int count = 0;
    for (int column = from; column < to; ++column) count += raster.dark(column, row) ? 1 : 0;
    // Two of the nine pixels may be light, so a slightly short or faint tick still counts.
    if (count >= 7) rows.push_back(row);
  }
  return mergeNearbyIndices(rows);
}

// A row qualifies only if all 11 columns are dark, which a horizontal frame line fulfils as well
// as an inward tick. The rows are merged to line centres before the nearest one is chosen, and
// either result can be missing without the other.
std::pair<std::optional<int>, std::optional<int>> findEdgeTicks(const PlotRaster& raster, int axisColumn, int topRow,
                                                                int bottomRow, PlotAxisSide side) {
  // The 11 columns just inside the plot next to the axis line.
  const int from = side == PlotAxisSide::left ? axisColumn + 1 : axisColumn - 11;
  const int to = from + 11;
  if (from < 0 || to > raster.width || to - from <= 5) return {};
  std::vector<int> candidates;
  for (int row = 0; row < raster.height; ++row) {
    bool all = true;
    for (int column = from; column < to && all; ++column) all = raster.dark(column, row);
    if (all) candidates.push_back(row);
  }
  const std::vector<int> merged = mergeNearbyIndices(candidates);
  const auto nearest = [&merged](int target) -> std::optional<int> {
    std::optional<int> best;
    for (const int row : merged) {
      const int distance = std::abs(row - target);
      // On equal distance the upper row stays, since merged ascends and the comparison is strict.
      if (distance <= 8 && (!best || distance < std::abs(*best - target))) best = row;
    }
    return best;
  };
  return {nearest(topRow), nearest(bottomRow)};
}

// Cuts the area into characters by its columns, from left to right. Up to 3 blank columns stay
// within a glyph, so one with separate strokes is kept whole: ink in columns 10 to 14 and 18 to 20
// is one glyph, but if the second part began at 19 it would be two.
std::vector<PlotGlyph> segmentGlyphs(const PlotRaster& raster, int a, int b, int u, int v) {
  const auto columnInked = [&](int column) {
    for (int row = u; row < v; ++row) {
      if (raster.inked(column, row)) return true;
    }
    return false;
  };
  std::vector<PlotGlyph> glyphs;
  int column = a;
  while (column < b) {
    if (!columnInked(column)) {
      ++column;
      continue;
    }
    const int start = column;
    int lastInked = column;
    int gap = 0;
    for (int next = column + 1; next < b; ++next) {
      if (columnInked(next)) {
        lastInked = next;
        gap = 0;
      } else if (++gap > 3) {
        break;
      }
    }
    // Top and bottom are filled in by the scan below. The start column is known to hold ink, so at
    // least one row is found and neither stays at −1.
    PlotGlyph glyph{start, lastInked, -1, -1, {}};
    for (int row = u; row < v; ++row) {
      for (int c = start; c <= lastInked; ++c) {
        if (raster.inked(c, row)) {
          if (glyph.top < 0) glyph.top = row;
          glyph.bottom = row;
          break;
        }
      }
    }
    for (int row = glyph.top; row <= glyph.bottom; ++row) {
      // Copies every pixel of the box, also those too faint to count as inked, as the template
      // comparison works with grey levels.
      for (int c = start; c <= lastInked; ++c) glyph.ink.push_back(raster.ink(c, row));
    }
    glyphs.push_back(std::move(glyph));
    column = lastInked + 1;
  }
  return glyphs;
}

// Bilinear resampling that stretches the box to the fixed grid, so the glyph's own proportions are
// lost. The ink must hold width × height values, with both at least 1.
GlyphVector resampleGlyph(const std::vector<double>& ink, int width, int height) {
  GlyphVector out{};
  const auto value = [&](int x, int y) { return ink[static_cast<std::size_t>(y) * width + x]; };
  const auto axis = [](int i, int source, int target, int& i0, int& i1, double& f) {
    // Maps pixel centres, not corners. For 20 source columns onto 16, column 0 falls at 0.125 and
    // mixes source columns 0 and 1 by 0.875 and 0.125; column 15 falls at 18.875.
    const double s = (i + 0.5) * source / target - 0.5;
    i0 = std::clamp(static_cast<int>(std::floor(s)), 0, source - 1);
    i1 = std::clamp(i0 + 1, 0, source - 1);
    // When enlarging, the first centres fall below 0 (−0.25 for 8 onto 16); the clamp then takes
    // the edge pixel alone instead of extrapolating.
    f = std::clamp(s - i0, 0.0, 1.0);
  };
  double length = 0;
  for (int j = 0; j < kGlyphRows; ++j) {
    int y0 = 0, y1 = 0;
    double fy = 0;
    axis(j, height, kGlyphRows, y0, y1, fy);
    for (int i = 0; i < kGlyphColumns; ++i) {
      int x0 = 0, x1 = 0;
      double fx = 0;
      axis(i, width, kGlyphColumns, x0, x1, fx);
      const double mixed = value(x0, y0) * (1 - fx) * (1 - fy) + value(x1, y0) * fx * (1 - fy) +
                           value(x0, y1) * (1 - fx) * fy + value(x1, y1) * fx * fy;
      out[static_cast<std::size_t>(j) * kGlyphColumns + i] = mixed;
      length += mixed * mixed;
    }
  }
  length = std::sqrt(length);
  // A blank glyph stays all zeros instead of being divided by zero.
  if (length > 0) {
    for (double& v : out) v /= length;
  }
  return out;
}

// Size alone decides the point and the minus, before the templates are tried. Digits must be 24 to
// 36 pixels high, and since readPlotAxis rasterises at scale 1, these are pixels of the picture
// itself. A glyph 8 wide and 5 high fits both small shapes and reads as a point.
std::optional<char> classifyGlyph(const PlotGlyph& glyph) {
  const int w = glyph.width();
  const int h = glyph.height();
  if (w >= 3 && w <= 8 && h >= 3 && h <= 8) return '.';
  if (h <= 5 && w >= 8 && w <= 16) return '-';
  if (h <= 23 || h >= 37) return std::nullopt;
  const GlyphVector vector = resampleGlyph(glyph.ink, w, h);
  double best = -std::numeric_limits<double>::infinity();
  int bestDigit = -1;
  for (int digit = 0; digit < 10; ++digit) {
    double product = 0;
    for (std::size_t i = 0; i < vector.size(); ++i) product += vector[i] * digitVectors()[digit][i];
    if (product > best) {
      best = product;
      bestDigit = digit;
    }
  }
  if (best < kTemplateMatch) return std::nullopt;
  return static_cast<char>('0' + bestDigit);
}

// Searches 20 rows above and below the tick, from 20 columns beyond the axis, which is clear of
// the strip findTickRows reads. Starting with the glyph next to the axis it walks outwards until a
// gap of more than 14 columns, so that text further out does not join the number.
std::optional<double> readTickLabel(const PlotRaster& raster, int axisColumn, int tickRow, PlotAxisSide side) {
  const int a = side == PlotAxisSide::left ? 0 : axisColumn + 20;
  const int b = side == PlotAxisSide::left ? axisColumn - 20 : raster.width;
  const int u = std::max(tickRow - 20, 0);
  const int v = std::min(tickRow + 21, raster.height);
  if (b - a <= 5 || v - u <= 9) return std::nullopt;
  const std::vector<PlotGlyph> glyphs = segmentGlyphs(raster, a, b, u, v);
  if (glyphs.empty()) return std::nullopt;
  std::vector<const PlotGlyph*> taken;
  if (side == PlotAxisSide::left) {
    taken.push_back(&glyphs.back());
    // The decrement inside the test starts at the last glyph but one and stops after index 0
    // without the unsigned index wrapping into the loop body.
    for (std::size_t i = glyphs.size() - 1; i-- > 0;) {
      if (taken.back()->left - glyphs[i].right > 14) break;
      taken.push_back(&glyphs[i]);
    }
    // The left side was collected from right to left, and the text has to read from left to right.
    std::reverse(taken.begin(), taken.end());
  } else {
    taken.push_back(&glyphs.front());
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
      if (glyphs[i].left - taken.back()->right > 14) break;
      taken.push_back(&glyphs[i]);
    }
  }
  std::string text;
  for (const PlotGlyph* glyph : taken) {
    const std::optional<char> character = classifyGlyph(*glyph);
    // One unknown glyph discards the label, because leaving it out would turn "12" into "2".
    if (!character) return std::nullopt;
    text.push_back(*character);
  }
  return parseDecimal(text);
}

// Solves for the line with sums taken in one pass. The points (100, 10) and (300, 0) give d =
// 40000, slope −0.05 and intercept 15, so y = 200 reads 5.
std::optional<AxisScaleFit> fitAxisScale(const std::vector<std::pair<double, double>>& points) {
  if (points.size() < 2) return std::nullopt;
  const double n = static_cast<double>(points.size());
  double sumY = 0, sumYY = 0, sumV = 0, sumYV = 0;
  for (const auto& [y, value] : points) {
    sumY += y;
    sumYY += y * y;
    sumV += value;
    sumYV += y * value;
  }
  const double d = n * sumYY - sumY * sumY;
  // d vanishes when all points share one y, which leaves the slope undefined.
  if (std::abs(d) < 1e-9) return std::nullopt;
  AxisScaleFit fit;
  fit.slope = (n * sumYV - sumY * sumV) / d;
  fit.intercept = (sumV - fit.slope * sumY) / n;
  if (fit.slope == 0 || !std::isfinite(fit.slope) || !std::isfinite(fit.intercept)) return std::nullopt;
  double range = 0;
  // The range is the largest distance from the first point's value, which equals the full spread
  // when the values rise or fall steadily along the axis.
  for (const auto& point : points) range = std::max(range, std::abs(point.second - points.front().second));
  if (!(range > 0)) return std::nullopt;
  for (const auto& [y, value] : points) {
    // A single misread label is enough to reject the axis: with a range of 10 no value may lie
    // more than 0.2 off the line.
    if (std::abs(fit.at(y) - value) > 0.02 * range) return std::nullopt;
  }
  return fit;
}

std::optional<PlotAxisReading> readPlotAxis(const PlotPicture& picture, const PlotFrameBox& frame, PlotAxisSide side) {
  // The band reaches 640 pixels outwards for the labels and 12 inwards. The inner part has to hold
  // the 11 columns that findEdgeTicks reads beside the axis line; a narrower one would lose the
  // edge ticks.
  int x0 = side == PlotAxisSide::left ? frame.left - 640 : frame.right - 12;
  int x1 = side == PlotAxisSide::left ? frame.left + 12 : frame.right + 640;
  int y0 = frame.top - 30;
  int y1 = frame.bottom + 30;
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, picture.width);
  y1 = std::min(y1, picture.height);
  if (x1 - x0 < 40 || y1 - y0 < 40) return std::nullopt;
  const PlotRaster raster = rasterizePlotRegion(picture, x0, y0, x1 - x0, y1 - y0, 1.0);
  const int column = findAxisColumn(raster, side);
  if (column < 0) return std::nullopt;
  const std::vector<int> ticks = findTickRows(raster, column, side);
  if (ticks.size() < 2) return std::nullopt;
  std::vector<std::pair<double, double>> points;
  for (const int row : ticks) {
    if (const std::optional<double> value = readTickLabel(raster, column, row, side)) {
      // The band has scale 1, so adding its origin is enough to get picture y. A tick without a
      // readable label is left out, and fitAxisScale decides whether enough remain.
      points.emplace_back(y0 + row, *value);
    }
  }
  // Without numbers that fit a line the axis tells nothing, not even where
  // it stands: the frame falls back to the box edge.
  const std::optional<AxisScaleFit> fit = fitAxisScale(points);
  if (!fit) return std::nullopt;
  PlotAxisReading reading;
  reading.axisX = x0 + column;
  reading.fit = fit;
  const auto [top, bottom] = findEdgeTicks(raster, column, frame.top - y0, frame.bottom - y0, side);
  if (top) reading.topTickY = y0 + *top;
  if (bottom) reading.bottomTickY = y0 + *bottom;
  return reading;
}

std::optional<FluxPlotCalibration> calibratePlotPicture(const PlotPicture& picture) {
  if (picture.width < 400 || picture.height < 200) return std::nullopt;
  // PlotRaster and the rasteriser index without bounds checks, so the buffer must match the stated
  // size before any pixel is read.
  if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) return std::nullopt;
  // Pictures wider than 1200 pixels are shrunk to that width for the frame search, 2400 by 0.5;
  // smaller ones are not enlarged.
  const double scale = std::min(1.0, 1200.0 / picture.width);
  const PlotRaster whole = rasterizePlotRegion(picture, 0, 0, picture.width, picture.height, scale);
  const std::optional<PlotFrameBox> frame = findPlotFrame(whole);
  if (!frame) return std::nullopt;
  const std::optional<PlotAxisReading> left = readPlotAxis(picture, *frame, PlotAxisSide::left);
  const std::optional<PlotAxisReading> right = readPlotAxis(picture, *frame, PlotAxisSide::right);
  // The axis line was located at full resolution, so it is preferred to the frame edge, which may
  // come from the shrunk raster.
  const double areaLeft = left ? left->axisX : frame->left;
  const double areaRight = right ? right->axisX : frame->right;
  // Takes the left axis's tick, then the right's, then the frame edge; top and bottom are chosen
  // independently.
  const auto edge = [&](std::optional<int> PlotAxisReading::*tick, int fallback) -> double {
    if (left && (*left).*tick) return *((*left).*tick);
    if (right && (*right).*tick) return *((*right).*tick);
    return fallback;
  };
  const double areaTop = edge(&PlotAxisReading::topTickY, frame->top);
  const double areaBottom = edge(&PlotAxisReading::bottomTickY, frame->bottom);
  // Checked on the final edges, which may differ from the frame that findPlotFrame accepted.
  if (areaRight - areaLeft < 0.5 * picture.width || areaBottom - areaTop <= 39) return std::nullopt;
  FluxPlotCalibration calibration;
  calibration.left = areaLeft / picture.width;
  calibration.right = areaRight / picture.width;
  calibration.top = areaTop / picture.height;
  calibration.bottom = areaBottom / picture.height;
  if (left && left->fit) {
    // Evaluates the fitted line at the area's edges, which need not carry a label themselves.
    calibration.leftAxisTop = left->fit->at(areaTop);
    calibration.leftAxisBottom = left->fit->at(areaBottom);
  }
  if (right && right->fit) {
    calibration.rightAxisTop = right->fit->at(areaTop);
    calibration.rightAxisBottom = right->fit->at(areaBottom);
  }
  return calibration;
}

}  // namespace orvane::planning
