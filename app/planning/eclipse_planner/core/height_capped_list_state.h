#pragma once

#include <map>
#include <optional>

namespace orvane::planning {

// The rows a capped list measures: the first twelve.
inline constexpr int kMeasuredRows = 12;

// The heights the first rows reported and the height the last fit found.
class HeightCappedListState {
 public:
  // Stores the row's height; answers true when a fit should be scheduled
  // (none is waiting yet). Rows from index 12 on are not measured.
  bool recordRowHeight(int index, double height);
  // Clears the waiting flag and fits: the sum of rows 0, 1, 2 … while each
  // has a height and the sum stays within maximum + 0.01 (the maximum when
  // that sum is not above 0). Answers true when the fitted height moved by
  // more than 0.01 (or there was none), so the list lays out again.
  bool fit(double maximum);
  // The height to build at: the fitted height, else the maximum, at most the maximum.
  double buildHeight(double maximum) const;
  const std::optional<double>& fittedHeight() const { return fitted_; }
  bool fitScheduled() const { return scheduled_; }

 private:
  std::map<int, double> heights_;
  bool scheduled_ = false;
  std::optional<double> fitted_;
};

}  // namespace orvane::planning
