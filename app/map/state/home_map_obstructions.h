#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "base/insertion_ordered_map.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// What covers the bottom of the home map: the home workspace pane, the open
// bottom sheet and the floating panels, so that the map's controls and
// focusing keep clear of them. Part of HomeMapController; used on the UI loop.
class HomeMapObstructions {
 public:
  // The pixels at the bottom of the map covered by a sheet or panel.
  platform::ValueNotifier<double>& bottomInset() { return bottomInset_; }
  // The height a panel over the bottom of a viewfinder page takes, for the
  // pages whose opener keeps no such value of its own.
  platform::ValueNotifier<double>& viewfinderBottomOccupancy() { return viewfinderBottomOccupancy_; }

  // A horizontal stretch of the screen (global logical pixels); two spans
  // within half a pixel at both ends count as equal.
  struct ScreenSpan {
    double left = 0;
    double right = 0;
    friend bool operator==(const ScreenSpan& a, const ScreenSpan& b) {
      return std::abs(a.left - b.left) < 0.5 && std::abs(a.right - b.right) < 0.5;
    }
  };
  // The heights covered at the bottom of the map by the home workspace pane,
  // the open bottom sheet and the tallest floating panel, each over its span
  // (none: the full width). Setting the stored height and span again does nothing.
  void setHomePaneObstruction(double height, std::optional<ScreenSpan> span = std::nullopt);
  void setSheetObstruction(double height, std::optional<ScreenSpan> span = std::nullopt);
  void setFloatingObstruction(std::optional<ScreenSpan> span, double height);
  // The largest of the three heights, and a counter of its publications.
  const platform::ValueNotifier<double>& bottomObstruction() const { return bottomObstruction_; }
  const platform::ValueNotifier<int>& bottomObstructionRevision() const { return bottomObstructionRevision_; }
  // The covered height that applies to something spanning `left` to `right`:
  // the largest height whose span is the full width or overlaps it.
  double bottomObstructionFor(double left, double right) const;
  // Floating panels register their height and span under an owner key; the
  // first strictly tallest one becomes the floating obstruction.
  void registerFloatingPanel(const std::string& owner, double height, std::optional<ScreenSpan> span);
  void unregisterFloatingPanel(const std::string& owner);
  bool hasFloatingPanels() const { return !floatingPanels_.empty(); }

  // The selection sheet's rendered height and its left and right edge on the
  // screen (0, 0, 0 without a sheet), so that focusing the map keeps clear of
  // it; it is also the sheet obstruction. Reporting the same extent again
  // notifies nobody.
  struct SelectionSheetExtent {
    double height = 0;
    double left = 0;
    double right = 0;
    bool operator==(const SelectionSheetExtent&) const = default;
  };
  void reportSelectionSheetHeight(double height, double left, double right);
  const platform::ValueNotifier<SelectionSheetExtent>& selectionSheetExtent() const { return selectionSheetExtent_; }

  // Uncovers the map (tests of the process-wide instance).
  void resetForTesting();

 private:
  struct FloatingPanel {
    double height = 0;
    std::optional<ScreenSpan> span;
  };
  void publishBottomObstruction();
  void recomputeFloatingObstruction();

  double homePaneObstruction_ = 0;
  double sheetObstruction_ = 0;
  double floatingObstruction_ = 0;
  std::optional<ScreenSpan> homePaneSpan_;
  std::optional<ScreenSpan> sheetSpan_;
  std::optional<ScreenSpan> floatingSpan_;
  base::InsertionOrderedMap<std::string, FloatingPanel> floatingPanels_;
  platform::ValueNotifier<double> bottomObstruction_{0};
  platform::ValueNotifier<int> bottomObstructionRevision_{0};
  platform::ValueNotifier<double> bottomInset_{0};
  platform::ValueNotifier<double> viewfinderBottomOccupancy_{0};
  platform::ValueNotifier<SelectionSheetExtent> selectionSheetExtent_{};
};

// What covers the home map, one for the process (HomeMapController's).
HomeMapObstructions& homeMapObstructions();

}  // namespace orvane::map
