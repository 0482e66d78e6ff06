#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/alignment_marks/core/alignment_mark_layout.h"
#include "map/state/home_map_controller.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// One dot as the map's label and hit layers read it.
struct AlignmentDotRecord {
  std::string id;
  std::string label;
  common::GeoPoint point{};
  friend bool operator==(const AlignmentDotRecord&, const AlignmentDotRecord&) = default;
};

// The alignment finder's results on the home map: a dot per result in the
// colour of its score, a bar across the line of sight where the result has a
// lateral tolerance, the selected one larger. Tapping a dot selects its
// result. UI loop; one for the process.
class AlignmentMarks {
 public:
  explicit AlignmentMarks(HomeMapController& controller = HomeMapController::instance());

  // Set by the alignment finder when it shows a result set.
  void setResults(std::vector<AlignmentMarkResult> results) { results_ = std::move(results); }
  const std::vector<AlignmentMarkResult>& results() const { return results_; }
  void setOnResultSelected(std::function<void(const AlignmentMarkResult&)> callback) {
    onSelected_ = std::move(callback);
  }
  platform::ValueNotifier<std::optional<int>>& selectedIndex() { return selectedIndex_; }
  const platform::ValueNotifier<std::vector<AlignmentDotRecord>>& alignmentDots() const { return dots_; }
  const std::set<std::string>& dotIds() const { return dotIds_; }
  // PNG bytes of the dot icons by alignmentIconKey.
  const std::map<std::string, std::string>& iconCache() const { return icons_; }

  // Rebuilds the marks from the results and the selection.
  QCoro::Task<> refreshAlignmentMarks();
  // Selects the result at `index` (ignored outside the results) and tells the finder.
  void selectAlignmentResult(int index);
  // Removes every dot and bar and publishes no dots.
  void clearAlignmentMarks();

 private:
  void prepareAlignmentDotIcons();

  HomeMapController& controller_;
  std::vector<AlignmentMarkResult> results_;
  std::function<void(const AlignmentMarkResult&)> onSelected_;
  platform::ValueNotifier<std::optional<int>> selectedIndex_{std::nullopt};
  platform::ValueNotifier<std::vector<AlignmentDotRecord>> dots_{{}};
  std::set<std::string> dotIds_;
  std::map<std::string, std::string> icons_;
  double pixelRatio_ = 3;
};

// The home map's marks.
AlignmentMarks& alignmentMarks();

// A round dot of `size` logical pixels at `pixelRatio`: a white disc with a
// disc of `colour` (0xAARRGGBB) inside a one-pixel rim, as PNG bytes; empty
// when encoding fails.
std::string renderAlignmentDot(std::uint32_t colour, double size, double pixelRatio);

}  // namespace orvane::map
