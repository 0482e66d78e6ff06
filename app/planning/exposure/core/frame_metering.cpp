#include "planning/exposure/core/frame_metering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <thread>

#include "planning/exposure/core/srgb_level.h"

namespace orvane::planning {

namespace {

constexpr int kShadowLevel = 64;  // a pixel whose brightest channel is below this is a shadow pixel

bool centreInside(const SubjectRect& r, int x, int y, int width, int height) {
  const double fx = (x + 0.5) / width;
  const double fy = (y + 0.5) / height;
  return r.left <= fx && fx < r.right && r.top <= fy && fy < r.bottom;
}

// Linear light of the shadow levels, computed once.
const std::array<double, kShadowLevel>& shadowLinear() {
  static const std::array<double, kShadowLevel> table = [] {
    std::array<double, kShadowLevel> t{};
    for (int i = 0; i < kShadowLevel; ++i) t[i] = srgbLevelToLinear(i);
    return t;
  }();
  return table;
}

}  // namespace

RgbFrame::operator RgbFrameView() const {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    return {};
  return {width, height, static_cast<std::size_t>(width) * 3, rgb.data()};
}

int RegionMetering::brightestPercentile() const {
  return std::max({percentileRed, percentileGreen, percentileBlue});
}

bool PixelFilter::accepts(int x, int y, int width, int height) const {
  if (!outsideExcludedRects(excluded, x, y, width, height)) return false;
  return !subject || insideSubjectRegion(*subject, x, y, width, height);
}

bool insideSubjectRegion(const SubjectRect& rect, int x, int y, int width, int height) {
  return width > 0 && height > 0 && centreInside(rect, x, y, width, height);
}

bool outsideExcludedRects(const std::vector<SubjectRect>& excluded, int x, int y, int width, int height) {
  for (const auto& r : excluded)
    if (insideSubjectRegion(r, x, y, width, height)) return false;
  return true;
}

RegionMeter newRegionMeter(RgbFrameView frame, PixelFilter filter, bool countEveryPatch) {
  RegionMeter meter;
  meter.frame = frame;
  meter.filter = std::move(filter);
  meter.countEveryPatch = countEveryPatch;
  meter.red.assign(256, 0);
  meter.green.assign(256, 0);
  meter.blue.assign(256, 0);
  return meter;
}

int histogramPercentile(const std::vector<int>& histogram, int pixelCount) {
  if (pixelCount <= 0) return 0;
  const auto needed = static_cast<long long>(std::ceil(pixelCount * 0.99));
  long long sum = 0;
  const int bins = std::min<int>(256, static_cast<int>(histogram.size()));
  for (int i = 0; i < bins; ++i) {
    sum += histogram[i];
    if (sum >= needed) return i;
  }
  return 255;
}

namespace {

// Flood fill over a mask whose set bytes are 1, from each set pixel of the listed rows in index
// order; visited pixels are marked 2, so each enters the queue once. The queue holds only the
// fill's frontier, so a frame that is clipped all over needs no queue of its size.
std::optional<int> largestBlobMarking(std::uint8_t* mask, const std::vector<std::uint8_t>& rowHasSet, int width,
                                      int height) {
  std::deque<std::size_t> frontier;
  std::optional<int> best;
  const auto w = static_cast<std::size_t>(width);
  const std::size_t n = w * static_cast<std::size_t>(height);
  for (int y = 0; y < height; ++y) {
    if (!rowHasSet[y]) continue;
    const std::size_t rowStart = static_cast<std::size_t>(y) * w;
    const std::size_t rowEnd = rowStart + w;
    for (std::size_t start = rowStart; start < rowEnd; ++start) {
      // Jump to the row's next unvisited set pixel: most of a row is unset.
      const void* next = std::memchr(mask + start, 1, rowEnd - start);
      if (next == nullptr) break;
      start = static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - mask);
      frontier.clear();
      frontier.push_back(start);
      mask[start] = 2;
      int size = 0;
      while (!frontier.empty()) {
        const std::size_t i = frontier.front();
        frontier.pop_front();
        ++size;
        const std::size_t x = i % w;
        const auto visit = [&](std::size_t j) {
          if (mask[j] == 1) {
            mask[j] = 2;
            frontier.push_back(j);
          }
        };
        if (x > 0) visit(i - 1);
        if (x + 1 < w) visit(i + 1);
        if (i >= w) visit(i - w);
        if (i + w < n) visit(i + w);
      }
      if (!best || size > *best) best = size;
    }
  }
  return best;
}

}  // namespace

std::optional<int> largestClippedBlob(const std::vector<std::uint8_t>& mask, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (mask.size() < n) return std::nullopt;
  std::vector<std::uint8_t> marks(n, 0);
  std::vector<std::uint8_t> rowHasSet(height, 0);
  for (std::size_t i = 0; i < n; ++i)
    if (mask[i]) {
      marks[i] = 1;
      rowHasSet[i / width] = 1;
    }
  return largestBlobMarking(marks.data(), rowHasSet, width, height);
}

namespace {

// What one band of rows of a metered box counted.
struct BandTally {
  std::array<int, 256> red{}, green{}, blue{};
  // Shadow pixels are counted per level and summed in linear light once at the end.
  std::array<long long, kShadowLevel> shadowLevels{};
  long long regionPixels = 0;
  long long clipped = 0;
};

// The box of a region being metered, and where its clipped pixels are marked.
struct BoxPass {
  const RgbFrameView& frame;
  const PixelFilter& filter;
  int clipLevel;
  int x0, x1, y0, boxWidth;
  std::uint8_t* mask;           // boxWidth bytes per row of the box
  std::uint8_t* rowHasClipped;  // one byte per row of the box
};

// Bands for a box of `pixels`: one for small frames, where starting threads costs more than it
// saves; else one per core, at most 8, and never more than rows.
int bandCount(long long pixels, int rows) {
  constexpr long long kPixelsPerBand = 1 << 20;
  if (pixels < 2 * kPixelsPerBand || rows < 2) return 1;
  const auto cores = static_cast<long long>(std::max(1u, std::thread::hardware_concurrency()));
  return static_cast<int>(std::min({cores, 8LL, pixels / kPixelsPerBand, static_cast<long long>(rows)}));
}

void tallyRows(const BoxPass& pass, int yFrom, int yTo, BandTally& tally) {
  const RgbFrameView& frame = pass.frame;
  const int w = frame.width, h = frame.height;
  const bool hasExclusions = !pass.filter.excluded.empty();
  const int clipLevel = pass.clipLevel;
  // Locals, so the histogram writes cannot make the compiler reload the layout per pixel.
  const int ro = frame.redOffset, go = frame.greenOffset, bo = frame.blueOffset;
  const int bpp = frame.bytesPerPixel;
  const std::uint8_t* const pixels = frame.pixels;
  const std::size_t stride = frame.stride;
  int* red = tally.red.data();
  int* green = tally.green.data();
  int* blue = tally.blue.data();
  long long regionPixels = 0, clipped = 0;
  for (int y = yFrom; y < yTo; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
    std::uint8_t* maskRow = pass.mask + static_cast<std::size_t>(y - pass.y0) * pass.boxWidth;
    for (int x = pass.x0; x < pass.x1; ++x) {
      if (hasExclusions && !outsideExcludedRects(pass.filter.excluded, x, y, w, h)) continue;
      const std::uint8_t* px = row + static_cast<std::size_t>(x) * bpp;
      const int r = px[ro], g = px[go], b = px[bo];
      ++red[r];
      ++green[g];
      ++blue[b];
      const int m = r > g ? (r > b ? r : b) : (g > b ? g : b);
      if (m >= clipLevel) {
        maskRow[x - pass.x0] = 1;
        pass.rowHasClipped[y - pass.y0] = 1;
        ++clipped;
      }
      ++regionPixels;
      if (m < kShadowLevel) ++tally.shadowLevels[m];
    }
  }
  tally.regionPixels = regionPixels;
  tally.clipped = clipped;
}

}  // namespace

void meterRegion(RegionMeter& meter) {
  const RgbFrameView& frame = meter.frame;
  const int w = frame.width;
  const int h = frame.height;
  RegionMetering result;
  const int bpp = frame.bytesPerPixel;
  const bool layoutOk = bpp >= 1 && frame.redOffset >= 0 && frame.redOffset < bpp && frame.greenOffset >= 0 &&
                        frame.greenOffset < bpp && frame.blueOffset >= 0 && frame.blueOffset < bpp;
  if (w <= 0 || h <= 0 || frame.pixels == nullptr || !layoutOk ||
      frame.stride < static_cast<std::size_t>(w) * static_cast<std::size_t>(bpp)) {
    meter.result = result;
    return;
  }

  // The rectangle test splits into a column test and a row test; only the box of columns and
  // rows that pass is visited, and the clipped mask covers just that box.
  const std::optional<SubjectRect>& rect = meter.filter.subject;
  int x0 = 0, x1 = w, y0 = 0, y1 = h;  // half-open
  if (rect) {
    const auto inside = [](double lo, double hi, int i, int size) {
      const double f = (i + 0.5) / size;
      return lo <= f && f < hi;
    };
    x0 = w, x1 = 0, y0 = h, y1 = 0;
    for (int x = 0; x < w; ++x)
      if (inside(rect->left, rect->right, x, w)) x0 = std::min(x0, x), x1 = x + 1;
    for (int y = 0; y < h; ++y)
      if (inside(rect->top, rect->bottom, y, h)) y0 = std::min(y0, y), y1 = y + 1;
  }
  const int bw = std::max(0, x1 - x0);
  const int bh = std::max(0, y1 - y0);
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
  std::vector<std::uint8_t> rowHasClipped(bh, 0);
  const BoxPass pass{frame, meter.filter, meter.tuning.clipLevel, x0, x1, y0, bw, mask.data(), rowHasClipped.data()};
  // A full-size preview is split into bands of rows counted side by side; each band writes only
  // its own rows of the mask, and the tallies are summed after.
  const int bands = bandCount(static_cast<long long>(bw) * bh, bh);
  std::vector<BandTally> tallies(bands);
  {
    std::vector<std::jthread> workers;
    workers.reserve(bands - 1);
    for (int band = 1; band < bands; ++band) {
      workers.emplace_back([&, band] { tallyRows(pass, y0 + bh * band / bands, y0 + bh * (band + 1) / bands, tallies[band]); });
    }
    tallyRows(pass, y0, y0 + bh / bands, tallies[0]);
  }
  const auto& linear = shadowLinear();
  long long regionPixels = 0, clipped = 0;
  std::array<long long, kShadowLevel> shadowLevels{};
  for (const BandTally& tally : tallies) {
    regionPixels += tally.regionPixels;
    clipped += tally.clipped;
    for (int level = 0; level < kShadowLevel; ++level) shadowLevels[level] += tally.shadowLevels[level];
    for (int v = 0; v < 256; ++v) {
      meter.red[v] += tally.red[v];
      meter.green[v] += tally.green[v];
      meter.blue[v] += tally.blue[v];
    }
  }
  long long shadows = 0;
  double shadowSum = 0;
  for (int level = 0; level < kShadowLevel; ++level) {
    shadows += shadowLevels[level];
    shadowSum += static_cast<double>(shadowLevels[level]) * linear[level];
  }

  const int largest = clipped > 0 ? largestBlobMarking(mask.data(), rowHasClipped, bw, bh).value_or(0) : 0;
  result.pixelCount = static_cast<int>(regionPixels);
  result.percentileRed = histogramPercentile(meter.red, result.pixelCount);
  result.percentileGreen = histogramPercentile(meter.green, result.pixelCount);
  result.percentileBlue = histogramPercentile(meter.blue, result.pixelCount);
  result.clippedPixelCount = static_cast<int>(clipped);
  if (largest >= meter.tuning.minimumClippedPatch) {
    const double fraction = regionPixels > 0 ? static_cast<double>(clipped) / static_cast<double>(regionPixels) : 0;
    result.highlightsClipped = meter.countEveryPatch || fraction >= meter.tuning.minimumClippedFraction;
  }
  result.shadowPixelCount = static_cast<int>(shadows);
  result.shadowMean = shadows > 0 ? shadowSum / static_cast<double>(shadows) : 0;
  meter.result = result;
}

FrameExposureAnalysis analyseFramePixels(RgbFrameView frame,
                                         const std::vector<std::pair<ProtectedSubject, SubjectRect>>& regions) {
  FrameExposureAnalysis analysis;
  analysis.width = frame.width;
  analysis.height = frame.height;
  RegionMeter whole = newRegionMeter(frame, PixelFilter{});
  meterRegion(whole);
  analysis.frame = whole.result;
  for (const auto& [subject, rect] : regions) {
    RegionMeter meter = newRegionMeter(frame, PixelFilter{{}, rect}, true);
    meterRegion(meter);
    analysis.subjects[subject] = SubjectMetering{meter.result, meter.result.pixelCount >= meter.tuning.minimumSubjectPixels};
  }
  analysis.confidence = analysis.frame.pixelCount > 0 ? ValueConfidence::high : ValueConfidence::unknown;
  return analysis;
}

}  // namespace orvane::planning
