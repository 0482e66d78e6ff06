/*
 * Walks the eclipse window from start to end and emits timed camera frames. The window is cut into
 * segments, each with its own interval, and every step looks up the exposure row for that moment
 * and shoots it as a single frame or a bracket burst. A shared cursor carries the end of the last
 * burst into the next segment, so the segments must run in time order. Steps are stretched when a
 * burst takes longer than the interval. The rows must be sorted by time, because the lookups
 * search them by bisection or stop at the first later row.
 */
#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "planning/eclipse_planner/core/eclipse_bracket_plan.h"
#include "planning/exposure/core/exposure_ladders.h"

namespace orvane::planning {
namespace {

std::int64_t rowMs(const EclipseExposureRow& row) { return row.time.millisecondsSinceEpoch(); }

std::int64_t roundMs(double ms) { return static_cast<std::int64_t>(std::llround(ms)); }

// Zero, negative and non-finite settings take the fallback. The floor of 1 ms matters because an
// interval of 0 marks a dense segment: 0.0001 s would otherwise round to 0 and be shot without
// pause.
std::int64_t intervalMs(double seconds, double fallback) {
  const double s = std::isfinite(seconds) && seconds > 0 ? seconds : fallback;
  return std::max<std::int64_t>(1, roundMs(s * 1000));
}

bool isBracketed(const EclipseExposureRow& row, const std::optional<EclipseBracketSpec>& bracket) {
  return bracket && bracket->frames > 1 && bracket->step > 0 && row.bracketBaseExposure;
}

// Holds the inputs by reference, so they must outlive it, and serves one run: the run moves the
// shot list out and leaves the cursor at the end.
class TimelineGenerator {
 public:
  explicit TimelineGenerator(const ShotTimelineInputs& in) : in_(in) {}

  std::vector<EclipseShot> run() {
    // The row lookup falls back to the first row, so it relies on the list not being empty.
    if (in_.rows.empty() || in_.startMs >= in_.endMs) return {};
    const std::int64_t partial = intervalMs(in_.partialIntervalSeconds, 5);
    const std::int64_t totality = intervalMs(in_.totalityIntervalSeconds, 0.5);
    referenceSingle_ = in_.bracketsOn && in_.referenceSingle;
    // Must come before the walk, which reads the offset and cycle at each step.
    if (referenceSingle_) computeCycle();
    cursor_ = in_.startMs;
    for (const Segment& seg : segments(partial, totality)) {
      if (!segment(seg)) break;
    }
    return std::move(shots_);
  }

 private:
  struct Segment {
    std::int64_t from;
    std::int64_t to;
    std::int64_t interval;  // 0 in the dense way
  };

  std::vector<Segment> segments(std::int64_t partial, std::int64_t totality) const {
    const std::int64_t s = in_.startMs;
    const std::int64_t e = in_.endMs;
    if (!in_.secondContactMs || !in_.thirdContactMs || *in_.secondContactMs >= *in_.thirdContactMs) {
      return {{s, e, partial}};
    }
    const std::int64_t c2 = *in_.secondContactMs;
    const std::int64_t c3 = *in_.thirdContactMs;
    if (!in_.solar) return {{s, c2, partial}, {c2, c3, totality}, {c3, e, partial}};
    // With second contact at 3,600,000 ms the dense part begins at 3,570,000. If the window starts
    // later than that, the dense part begins at the window's start and the partial segment before
    // it is empty.
    const std::int64_t a = std::max(s, c2 - kDenseWindowMs);
    const std::int64_t b = std::min(e, c3 + kDenseWindowMs);
    return {{s, a, partial}, {a, c2, 0}, {c2, c3, totality}, {c3, b, 0}, {b, e, partial}};
  }

  bool below(std::int64_t t) const { return in_.belowHorizon && in_.belowHorizon(t); }

  // The last row not after t, else the first; in the dense way a later row
  // of the same time wins only by bringing a dark EV the earlier one lacks.
  const EclipseExposureRow& rowAt(std::int64_t t, bool dense) const {
    const auto& rows = in_.rows;
    // Finds the first row later than t, so the row before it is the one in force: with rows at
    // 1000 and 2000, t = 1500 takes the row at 1000.
    auto after = std::upper_bound(rows.begin(), rows.end(), t,
                                  [](std::int64_t time, const EclipseExposureRow& row) { return time < rowMs(row); });
    if (after == rows.begin()) return rows.front();
    const auto last = std::prev(after);
    if (!dense) return *last;
    auto first = last;
    while (first != rows.begin() && rowMs(*std::prev(first)) == rowMs(*last)) --first;
    const EclipseExposureRow* kept = &*first;
    for (auto it = std::next(first); it != after; ++it) {
      if (it->darkEv && !kept->darkEv) kept = &*it;
    }
    return *kept;
  }

  std::optional<EclipseBracketSpec> bracketOf(const EclipseExposureRow& row) const {
    return shotBracketOf(row, in_.bracketsOn, in_.bracketShots);
  }

  // The first time at or after `from` with the body up: `from` itself or a
  // later row's time before `to`.
  std::optional<std::int64_t> firstVisible(std::int64_t from, std::int64_t to) const {
    // While the body is down only row times are tried, so the start after a rise is as fine as the
    // row spacing. A start at or past the end may be returned; the caller's loop then does not
    // run.
    if (!below(from)) return from;
    for (const auto& row : in_.rows) {
      const std::int64_t t = rowMs(row);
      if (t > from && t < to && !below(t)) return t;
      if (t >= to) break;
    }
    return std::nullopt;
  }

  // Tested after a whole step, so a burst is not cut short and the list can end somewhat above the
  // limit.
  bool full() const { return shots_.size() > kShotTimelineLimit; }

  // Emits the shots for t; answers the frames and their summed shutter time.
  std::pair<int, double> emit(std::int64_t t, bool dense) {
    // No frames still cost the caller 200 ms, so a dense segment steps on through a time when the
    // body is down.
    if (below(t)) return {0, 0};
    const EclipseExposureRow& row = rowAt(t, dense);
    const auto time = base::DateTime::fromMillisecondsSinceEpoch(t, true);
    const auto bracket = bracketOf(row);
    const std::string rowLabel = row.label.value_or("");
    if (!isBracketed(row, bracket)) {
      shots_.push_back({time, rowLabel, row.ev, row.exposure, std::nullopt});
      return {1, row.exposure.shutterSeconds};
    }
    const ExposureTriple& base = *row.bracketBaseExposure;
    const int n = (bracket->frames - 1) / 2;
    const double centre = row.bracketCentreEv.value_or(row.ev);
    double total = 0;
    for (int j = -n; j <= n; ++j) {
      // A positive offset lengthens the shutter and so exposes for a darker scene: from a 0.01 s
      // base and centre 12, +1 asks for 0.02 s and records EV 11. The shutter is then snapped to a
      // speed from the ladder, and the sum counts the snapped times. All frames of a burst carry
      // the same start time.
      const double g = j * bracket->step;
      const double shutter = nearestShutterSpeed(std::exp2(g) * base.shutterSeconds);
      const std::string offset = bracketOffsetLabel(g);
      shots_.push_back({time, rowLabel.empty() ? offset : rowLabel + " " + offset, centre - g,
                        ExposureTriple{base.iso, base.fNumber, shutter, 0}, bracket->step});
      total += shutter;
    }
    return {2 * n + 1, total};
  }

  void emitReference(std::int64_t t, bool dense) {
    if (below(t)) return;
    const EclipseExposureRow& row = rowAt(t, dense);
    const std::string label =
        row.label && !row.label->empty() ? *row.label + " · " + in_.referenceLabel : in_.referenceLabel;
    shots_.push_back({base::DateTime::fromMillisecondsSinceEpoch(t, true), label, row.ev, row.exposure, std::nullopt});
  }

  // The reference single's offset and the full cycle, from the longest
  // single frame and the longest bracket burst of the rows in the window.
  void computeCycle() {
    std::int64_t longestSingle = 0;
    std::int64_t longestBurst = 0;
    for (const auto& row : in_.rows) {
      const std::int64_t t = rowMs(row);
      // Rows outside the window or with the body down are not shot at their time, so they must not
      // lengthen the cycle.
      if (t < in_.startMs || t > in_.endMs || below(t)) continue;
      longestSingle = std::max(longestSingle, roundMs(row.exposure.shutterSeconds * 1000));
      const auto bracket = bracketOf(row);
      if (!isBracketed(row, bracket)) continue;
      const int n = (bracket->frames - 1) / 2;
      double seconds = 0;
      for (int j = -n; j <= n; ++j) {
        seconds += nearestShutterSpeed(std::exp2(j * bracket->step) * row.bracketBaseExposure->shutterSeconds);
      }
      longestBurst =
          std::max(longestBurst, roundMs(seconds * 1000 + in_.cameraOverheadMs * (2 * n + 1)));
    }
    // With 600 ms overhead, a longest single of 1 s and a three-frame burst of 3.5 s, the offset
    // is 600 + 1000 + 200 = 1800 ms and the cycle 1800 + 5300 + 200 = 7300 ms. Taking the longest
    // of each keeps the spacing the same for the whole run.
    referenceOffset_ = roundMs(in_.cameraOverheadMs) + longestSingle + 200;
    cycle_ = referenceOffset_ + longestBurst + 200;
  }

  // Answers false once the list is full.
  bool segment(const Segment& seg) {
    const std::int64_t to = seg.to;
    const std::int64_t interval = seg.interval;
    const bool dense = interval == 0;
    // Starting no earlier than the cursor keeps a burst that ran past the previous segment's end
    // from overlapping this one. With no visible time here the walk still goes on, as a later
    // segment may have one.
    const auto begin = firstVisible(std::max(seg.from, cursor_), to);
    if (!begin) return true;
    for (std::int64_t q = *begin; q < to;) {
      if (referenceSingle_) {
        const std::int64_t shotTime = q + referenceOffset_;
        const EclipseExposureRow& row = rowAt(shotTime, dense);
        // The reference is added only before a bracket; a row without one is already shot as a
        // single. It comes first because the list is filled in time order.
        if (isBracketed(row, bracketOf(row))) emitReference(q, dense);
        emit(shotTime, dense);
        q += std::max(interval, cycle_);
        cursor_ = q;
      } else {
        const auto [frames, seconds] = emit(q, dense);
        // One frame of 0.01 s at 600 ms overhead is busy for 10 + 600 + 200 = 810 ms. At a 5 s
        // interval the next shot follows after 5000 ms, in a dense segment after 810.
        const std::int64_t busy =
            roundMs(seconds * 1000) + roundMs(in_.cameraOverheadMs * frames) + 200;
        // The cursor marks the end of the burst, not of the interval, so the next segment can
        // begin at its boundary without waiting out a long partial interval.
        cursor_ = q + busy;
        q += std::max(interval, busy);
      }
      if (full()) return false;
    }
    return true;
  }

  const ShotTimelineInputs& in_;
  std::vector<EclipseShot> shots_;
  std::int64_t cursor_ = 0;
  bool referenceSingle_ = false;
  std::int64_t referenceOffset_ = 0;
  std::int64_t cycle_ = 0;
};

}  // namespace

std::optional<EclipseBracketSpec> shotBracketOf(const EclipseExposureRow& row, bool bracketsOn, int bracketShots) {
  if (!bracketsOn) return std::nullopt;
  if (row.bracket) return row.bracket;
  if (!row.darkEv) return std::nullopt;
  // A bright end of 14 and a dark end of 6 ask for a bracket covering 8 EV.
  return chooseBracketSpec(bracketShots, std::abs(row.brightEv.value_or(row.ev) - *row.darkEv));
}

std::string bracketOffsetLabel(double offsetEv) {
  if (offsetEv == 0) return "0 EV";
  char text[32];
  std::snprintf(text, sizeof text, "%s%.1f EV", offsetEv > 0 ? "+" : "-", std::abs(offsetEv));
  return text;
}

std::optional<BurstWarning> burstWarningFor(std::int64_t longestBurstMs, double partialIntervalSeconds,
                                            double totalityIntervalSeconds) {
  if (longestBurstMs <= 0) return std::nullopt;
  const double interval = std::min(partialIntervalSeconds, totalityIntervalSeconds);
  // A burst that just fills the interval gives no warning: with intervals of 5 and 2 s, 2000 ms
  // passes and 2500 ms is reported.
  if (!(interval > 0) || static_cast<double>(longestBurstMs) <= interval * 1000) return std::nullopt;
  return BurstWarning{static_cast<double>(longestBurstMs) / 1000.0, interval};
}

std::vector<EclipseShot> generateShotTimeline(const ShotTimelineInputs& inputs) {
  return TimelineGenerator(inputs).run();
}

}  // namespace orvane::planning
