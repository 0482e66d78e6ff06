#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include "planning/ephemeris/transit_preview/core/sky_target_kind.h"

class QWidget;

namespace orvane::planning::ephemeris {

// One aircraft of the planner's list, handed on to the sky view: its id and
// label, where it is (degrees), its four altitude values in the planner's
// order (feet, each may be unknown) and whether the planner selected it.
struct TransitSkyItem {
  std::string id;
  std::string label;
  double latitude = 0;
  double longitude = 0;
  std::array<std::optional<double>, 4> altitudesFeet{};
  bool selected = false;

  friend bool operator==(const TransitSkyItem&, const TransitSkyItem&) = default;
};

// Builds the view the aircraft transit planner's sheet shows at its top for
// the kinds it plans against and its aircraft list, or null.
using AircraftSheetHeaderBuilder =
    std::function<QWidget*(QWidget* parent, const SkyTargetKinds& kinds, const std::vector<TransitSkyItem>& items)>;

// The process-wide slot of that builder; empty at the start.
class AircraftSheetHeaderHook {
 public:
  static AircraftSheetHeaderHook& instance();

  // A full-screen card of the aircraft transit tool starts (full-section
  // false): the slot takes a builder of the preview pane, which the card
  // keeps as its own. An embedded panel (full-section true) empties it.
  // Answers the token that the view passes to `viewDisposed`.
  std::shared_ptr<const AircraftSheetHeaderBuilder> viewStarted(bool fullSection);
  // Empties the slot when it still holds the view's own builder.
  void viewDisposed(const std::shared_ptr<const AircraftSheetHeaderBuilder>& own);

  // Fills the slot directly (tests and the sheet's own callers).
  void set(std::shared_ptr<const AircraftSheetHeaderBuilder> builder) { slot_ = std::move(builder); }
  const std::shared_ptr<const AircraftSheetHeaderBuilder>& current() const { return slot_; }

  // What the planner's sheet shows first: the slot's view, or null.
  QWidget* buildHeader(QWidget* parent, const SkyTargetKinds& kinds, const std::vector<TransitSkyItem>& items) const;

 private:
  std::shared_ptr<const AircraftSheetHeaderBuilder> slot_;
};

}  // namespace orvane::planning::ephemeris
