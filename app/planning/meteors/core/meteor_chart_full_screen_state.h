#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"

namespace orvane::planning {

// What the full-screen activity chart shows of its range, and its selected
// instant: a pinch zooms the visible window (12 hours up to the whole range)
// about the point under the fingers, one finger moves the instant, a double
// tap returns to the opening view.
class MeteorChartFullScreenState {
 public:
  MeteorChartFullScreenState(const base::DateTime& rangeStart, const base::DateTime& rangeEnd,
                             const base::DateTime& selectedInstant);

  const base::DateTime& visibleStart() const { return visibleStart_; }
  const base::DateTime& visibleEnd() const { return visibleEnd_; }
  const base::DateTime& selectedInstant() const { return selectedInstant_; }
  double plotWidth() const { return plotWidth_; }

  // The plot spans the width less 32 px on the left and 30 on the right.
  void setAvailableWidth(double width);
  // clamp((x - 32) / plot width, 0, 1).
  double fractionAt(double x) const;

  // A scale gesture's start and updates: with two or more pointers they zoom,
  // with one they move the selected instant to the pointer.
  void scaleStart(int pointers, double focalX);
  void scaleUpdate(int pointers, double scale, double focalX);
  // Back to the whole range and the opening instant.
  void doubleTap();

 private:
  void moveInstant(double x);

  base::DateTime rangeStart_;
  base::DateTime rangeEnd_;
  base::DateTime openingInstant_;
  base::DateTime visibleStart_;
  base::DateTime visibleEnd_;
  base::DateTime selectedInstant_;
  std::optional<base::DateTime> baseStart_;
  std::optional<base::DateTime> baseEnd_;
  double anchorFraction_ = 0.5;
  double plotWidth_ = 1;
};

}  // namespace orvane::planning
