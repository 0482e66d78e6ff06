/*
 * Turns the colour sums and coverage of the prepared region into ARGB rectangles and sends them to
 * the canvas in batches. resolveToRectangles goes down the rows, cuts each into runs of one colour
 * and compares these with the rectangles still open from the row above, which then grow, close or
 * give way to new ones. Closed rectangles pass through RectangleBatch into the shared batch lists,
 * which are drawn whenever they are full and once more at the end.
 */
#include "viewfinder/models/core/rectangle_resolve.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace orvane::viewfinder {

namespace {

int channel(double value) {
  // lround rounds halves away from zero.
  return static_cast<int>(std::clamp<long>(std::lround(value), 0, 255));
}

}  // namespace

std::int32_t resolvePixelColor(const RasterBuffers& buffers, std::size_t pixel, double w) {
  // The sums are weighted by coverage, so dividing by w gives the mean: a red sum of 50 at w =
  // 0.25 becomes 200, with alpha round(63.75) = 64.
  const double inverse = 1 / w;
  const int red = channel(buffers.colorSum[3 * pixel] * inverse);
  const int green = channel(buffers.colorSum[3 * pixel + 1] * inverse);
  const int blue = channel(buffers.colorSum[3 * pixel + 2] * inverse);
  // A weight above 1 ends at alpha 255. The lower limit of 1 keeps the result from being 0, the
  // value that stands for a transparent pixel in rowColors.
  const int alpha = static_cast<int>(std::clamp<long>(std::lround(w * 255), 1, 255));
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(red) << 16 |
                                   static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue));
}

RectangleBatch::RectangleBatch(RasterBuffers& buffers, RasterCanvas& canvas) : buffers_(buffers), canvas_(canvas) {
  buffers_.ensureBatchCapacity();
}

void RectangleBatch::emitRectangle(int startCol, int endCol, int topRow, int bottomRow, std::int32_t color) {
  // A full batch is drawn first, so the writes below stay inside lists made for 8192 rectangles.
  if (count_ == RasterBuffers::kBatchRectangles) flushVertexBatch();
  const auto left = static_cast<float>(buffers_.regionLeft + startCol);
  // The end column is inclusive, so the right edge lies one further: with regionLeft 10, columns 2
  // to 4 span x from 12 to 15.
  const auto right = static_cast<float>(buffers_.regionLeft + endCol + 1);
  const auto top = static_cast<float>(buffers_.regionTop + topRow);
  const auto bottom = static_cast<float>(buffers_.regionTop + bottomRow + 1);
  float* p = buffers_.batchPositions.data() + 12 * static_cast<std::size_t>(count_);
  // Two triangles that share the diagonal from top left to bottom right.
  const float corners[12] = {left, top, right, top, right, bottom, left, top, right, bottom, left, bottom};
  std::copy(std::begin(corners), std::end(corners), p);
  std::fill_n(buffers_.batchColors.begin() + 6 * static_cast<std::ptrdiff_t>(count_), 6, color);
  ++count_;
}

void RectangleBatch::flushVertexBatch() {
  if (count_ == 0) return;
  // The spans point into the shared lists, which the next rectangles overwrite from the start, so
  // they hold these values only for the length of the call.
  canvas_.drawColouredTriangles(
      std::span<const float>(buffers_.batchPositions.data(), 12 * static_cast<std::size_t>(count_)),
      std::span<const std::int32_t>(buffers_.batchColors.data(), 6 * static_cast<std::size_t>(count_)));
  count_ = 0;
}

void resolveToRectangles(RasterBuffers& buffers, RasterCanvas& canvas) {
  RectangleBatch batch(buffers, canvas);
  buffers.openCount = 0;
  const int width = buffers.regionWidth;
  for (int j = 0; j < buffers.regionHeight; ++j) {
    const std::size_t row = static_cast<std::size_t>(j) * static_cast<std::size_t>(width);
    for (int l = 0; l < width; ++l) {
      const float w = buffers.coverage[row + l];
      buffers.rowColors[l] = w > kMinResolvedCoverage ? resolvePixelColor(buffers, row + l, w) : 0;
    }
    int runs = 0;
    for (int l = 0; l < width;) {
      const std::int32_t color = buffers.rowColors[l];
      int end = l;
      while (end + 1 < width && buffers.rowColors[end + 1] == color) ++end;
      // Transparent runs are left out, so a gap in this row ends the rectangle above it.
      if (color != 0) {
        buffers.runStarts[runs] = l;
        buffers.runEnds[runs] = end;
        buffers.runColors[runs] = color;
        ++runs;
      }
      l = end + 1;
    }
    // Both lists are ordered by start column and free of overlaps, so a single walk pairs them: o
    // steps through the open rectangles, k through this row's runs.
    int o = 0, k = 0;
    while (o < buffers.openCount || k < runs) {
      // No run starts where this open rectangle does, so it ends on the row above.
      if (k >= runs || (o < buffers.openCount && buffers.openStarts[o] < buffers.runStarts[k])) {
        batch.emitRectangle(buffers.openStarts[o], buffers.openEnds[o], buffers.openTopRows[o], j - 1,
                            buffers.openColors[o]);
        ++o;
      } else if (o >= buffers.openCount || buffers.runStarts[k] < buffers.openStarts[o]) {
        buffers.nextStarts[k] = buffers.runStarts[k];
        buffers.nextEnds[k] = buffers.runEnds[k];
        buffers.nextColors[k] = buffers.runColors[k];
        buffers.nextTopRows[k] = j;
        ++k;
      } else if (buffers.openEnds[o] == buffers.runEnds[k] && buffers.openColors[o] == buffers.runColors[k]) {
        // Start, end and colour all match, so the old top row is carried over and the rectangle
        // becomes one row taller.
        buffers.nextStarts[k] = buffers.openStarts[o];
        buffers.nextEnds[k] = buffers.openEnds[o];
        buffers.nextColors[k] = buffers.openColors[o];
        buffers.nextTopRows[k] = buffers.openTopRows[o];
        ++o;
        ++k;
      } else {
        // The start matches but the end or colour differs. Only o moves on, so run k is looked at
        // again and opens a rectangle of its own: red 2 to 5 above red 2 to 4 draws the first up
        // to row j - 1 and starts the second on row j.
        batch.emitRectangle(buffers.openStarts[o], buffers.openEnds[o], buffers.openTopRows[o], j - 1,
                            buffers.openColors[o]);
        ++o;
      }
    }
    // Entry k of the next lists belongs to run k, so they now hold exactly `runs` rectangles,
    // still in column order.
    std::swap(buffers.openStarts, buffers.nextStarts);
    std::swap(buffers.openEnds, buffers.nextEnds);
    std::swap(buffers.openColors, buffers.nextColors);
    std::swap(buffers.openTopRows, buffers.nextTopRows);
    buffers.openCount = runs;
  }
  for (int o = 0; o < buffers.openCount; ++o) {
    batch.emitRectangle(buffers.openStarts[o], buffers.openEnds[o], buffers.openTopRows[o], buffers.regionHeight - 1,
                        buffers.openColors[o]);
  }
  batch.flushVertexBatch();
}

}  // namespace orvane::viewfinder
