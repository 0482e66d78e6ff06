/*
 * Finds the times of day at which a rainbow or moonbow is possible. bowMargin reduces a sample to
 * one number whose sign tells inside from outside, and bowWindows follows that sign through the
 * day, refining each change by bisection. The other functions filter the windows, pick one for
 * display and supply the bar colours. There is no shared state apart from a constant colour table.
 */
#include "map/legend/core/bow_windows.h"

#include <algorithm>
#include <cmath>

namespace orvane::map {

namespace {

constexpr int kLastMinute = 1439;
// Twelve halvings narrow a ten-minute step to about 0.15 seconds, far finer than the whole minutes
// that are kept.
constexpr int kBisectionSteps = 12;
constexpr double kSampleMinutes = 10;

std::array<double, 4> sampleAt(const std::vector<double>& samples, std::size_t index) {
  return {samples[4 * index], samples[4 * index + 1], samples[4 * index + 2], samples[4 * index + 3]};
}

// Rounds inwards so that both ends lie within the real window: 372.4 to 401.9 becomes 373..401,
// while 372.4 to 373.6 shrinks to a single minute and is dropped.
void addWindow(std::vector<BowWindow>& windows, double open, double close) {
  const int start = static_cast<int>(std::ceil(open));
  const int end = std::min(static_cast<int>(std::floor(close)), kLastMinute);
  if (end - start > 0) windows.push_back({start, end});
}

}  // namespace

double bowMargin(const std::array<double, 4>& sample, bool moonbow) {
  const double sunAltitude = sample[0];
  const double moonAltitude = sample[2];
  // std::min drops a NaN in some argument positions: an unknown altitude gives no margin.
  if (std::isnan(sunAltitude) || (moonbow && std::isnan(moonAltitude))) return std::nan("");
  // The smallest distance to a limit decides: a Sun at 10 degrees gives 10, at 45 it gives -3. For
  // a moonbow, a Moon at 30 with the Sun at -10 gives 4.
  if (!moonbow) return std::min(sunAltitude, 42 - sunAltitude);
  return std::min({moonAltitude, 42 - moonAltitude, -6 - sunAltitude});
}

bool bowSampleInside(const std::array<double, 4>& sample, bool moonbow) { return bowMargin(sample, moonbow) >= 0; }

std::vector<BowWindow> bowWindows(const std::vector<double>& samples, bool moonbow) {
  const std::size_t n = samples.size() / 4;
  std::vector<BowWindow> windows;
  // At least two samples are needed to form an interval; an incomplete group of four at the end is
  // ignored.
  if (n < 2) return windows;
  std::optional<double> open;
  // A day that begins inside has no crossing to open its first window, so it opens at midnight.
  if (bowSampleInside(sampleAt(samples, 0), moonbow)) open = 0.0;
  for (std::size_t j = 0; j + 1 < n; ++j) {
    const std::array<double, 4> from = sampleAt(samples, j);
    const std::array<double, 4> to = sampleAt(samples, j + 1);
    const bool a = bowSampleInside(from, moonbow);
    const bool b = bowSampleInside(to, moonbow);
    if (a == b) continue;
    double lo = 0;
    double hi = 1;
    for (int step = 0; step < kBisectionSteps; ++step) {
      const double mid = (lo + hi) / 2;
      std::array<double, 4> between{};
      // Azimuths are blended as well, but bowMargin reads only altitudes, so their jump at north
      // does no harm. If a needed altitude is NaN at one end, every blend counts as outside and
      // the crossing moves to the known sample.
      for (std::size_t k = 0; k < 4; ++k) between[k] = from[k] + (to[k] - from[k]) * mid;
      // lo keeps the state of the first sample and hi the other one. A Sun going from -0.4 to 1.6
      // between samples 36 and 37 crosses at 0.2, about minute 362.
      if (bowSampleInside(between, moonbow) == a) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    const double crossing = (static_cast<double>(j) + (lo + hi) / 2) * kSampleMinutes;
    if (b) {
      open = crossing;
    } else {
      if (open) addWindow(windows, *open, crossing);
      open.reset();
    }
  }
  // A window still open closes at the last sample: 144 samples end at 1430, while 145 reach 1440,
  // which addWindow cuts to 1439.
  if (open) addWindow(windows, *open, static_cast<double>(n - 1) * kSampleMinutes);
  return windows;
}

std::vector<BowWindow> keepBrightMoonWindows(const std::vector<BowWindow>& windows,
                                             const std::function<double(int minute)>& illuminatedPercentAt) {
  std::vector<BowWindow> kept;
  for (const BowWindow& window : windows) {
    const int middle = (window.startMinute + window.endMinute) / 2;
    // A NaN percentage fails this test, so its window is dropped.
    if (illuminatedPercentAt(middle) >= 50) kept.push_back(window);
  }
  return kept;
}

// An empty list also gives 0, so callers must check for windows before using the index. With
// 373..401 and 1000..1060, minute 390 selects 0, and both 500 and 1100 select 1.
std::size_t selectedBowWindow(const std::vector<BowWindow>& windows, std::optional<int> currentMinute) {
  if (!currentMinute || windows.empty()) return 0;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (windows[i].endMinute >= *currentMinute) return i;
  }
  return windows.size() - 1;
}

const std::array<std::uint32_t, 7>& rainbowColours() {
  static const std::array<std::uint32_t, 7> colours{0xFFFF2D2Du, 0xFFFF8A00u, 0xFFFFE600u, 0xFF36D03Au,
                                                    0xFF2E7BFFu, 0xFF4B3CCBu, 0xFF8A2BE2u};
  return colours;
}

std::array<std::uint32_t, 7> moonbowColours() {
  std::array<std::uint32_t, 7> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const std::uint32_t c = rainbowColours()[i];
    std::uint32_t blended = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
      const double channel = static_cast<double>((c >> shift) & 0xFFu);
      // A channel of 0 rises to 140 and one of 255 stays, so the result cannot leave the byte
      // range.
      const long value = std::lround(channel + (255 - channel) * 0.55);
      blended |= static_cast<std::uint32_t>(value) << shift;
    }
    colours[i] = blended;
  }
  return colours;
}

}  // namespace orvane::map
