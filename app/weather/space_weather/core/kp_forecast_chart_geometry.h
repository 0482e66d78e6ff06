#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::weather {

// The time axis of the geomagnetic forecast chart on a canvas `width` px
// wide: a 22 px left margin, a plot of width − 28 px cut into one bar slot
// per entry, and a margin of one entry step (3 hours for fewer than two
// entries) around the entries' span within which instants still count as
// inside. Instants are epoch milliseconds, the entries' oldest first.
class KpForecastChartGeometry {
 public:
  static constexpr double kLeftMargin = 22;
  static constexpr double kRightMargin = 6;
  static constexpr std::int64_t kDefaultSlotMs = 3LL * 3'600'000;

  KpForecastChartGeometry(std::vector<std::int64_t> entryTimesMs, double width);

  double plotWidth() const { return plotWidth_; }
  double barWidth() const { return barWidth_; }
  std::int64_t slotMarginMs() const { return slotMarginMs_; }

  // The x of an instant: the first entry's bar centre plus its share of the
  // entries' span over the plot less one bar, clamped to the span; the first
  // bar's centre when the span is under a second.
  double xOf(std::int64_t timeMs) const;
  // Whether an instant lies within the entries' span widened by the slot
  // margin on both sides (inclusive).
  bool contains(std::int64_t timeMs) const;

 private:
  std::vector<std::int64_t> times_;
  double plotWidth_;
  double barWidth_;
  std::int64_t slotMarginMs_;
};

// A time label of the chart: the point it names and its left edge.
struct KpChartLabel {
  std::size_t index = 0;
  double left = 0;

  friend bool operator==(const KpChartLabel&, const KpChartLabel&) = default;
};

// The time labels of points in slots `slotWidth` wide from the plot's left
// edge (kLeftMargin), each centred on its slot, `labelWidths` as laid out.
// Candidates: with everyNth every m-th point from the first (m = ceil(n / 9),
// at most 99), else each point whose local day of the month (`daysOfMonth`)
// differs from that of the last candidate, so one per day. A candidate is
// drawn only when its left edge lies at least 6 px right of the last drawn
// label's right edge; a day skipped for room still counts as labelled.
std::vector<KpChartLabel> kpChartLabels(const std::vector<int>& daysOfMonth, const std::vector<double>& labelWidths,
                                        double slotWidth, bool everyNth);

// The left edge of a caption `textWidth` wide centred between x0 and x1 and
// kept inside them; none when the span is under 16 px or narrower than the
// text.
std::optional<double> kpForecastCaptionLeft(double x0, double x1, double textWidth);

}  // namespace orvane::weather
