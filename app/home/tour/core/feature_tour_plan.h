#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// What a tour does in a step that has no control to point at.
enum class TourAction {
  resetDateTimePanel,       // the date-time slider to 0 and its scale step to 0
  resetDateTimePanelToDay,  // the same after setting the panel's unit to day
  expandVrBackgrounds,      // opens the backgrounds group of the menu's VR section
  placePin,                 // places the pin at the map's camera target
  moveCameraToPin,          // moves the map camera to the pin, animated
  selectPin,                // selects the pin as a tap on it does
};

// Which of the home map's pins a pin step is about.
enum class TourPin { camera, scene };

// One step of a tour as data: an anchor step highlights the control
// registered under `anchorId` (and taps it when `activate` is set), a before
// step runs `action`, a rectangle step highlights the pin's marker. Each then
// waits `delay`.
struct TourStepPlan {
  enum class Kind { anchor, before, pinMarker };

  Kind kind = Kind::anchor;
  std::string anchorId{};
  bool activate = false;
  std::chrono::milliseconds delay{0};
  TourAction action = TourAction::placePin;  // before steps only
  TourPin pin = TourPin::camera;             // pin actions and pin-marker steps only

  friend bool operator==(const TourStepPlan&, const TourStepPlan&) = default;
};

// The state the plan rules read.
struct TourPlanInputs {
  bool cameraPinPlaced = false;
  bool scenePinPlaced = false;
  bool windyMapProvider = false;      // the base map is Windy's
  bool hasPasteCandidates = false;    // there is something to paste
};

// The steps that lead to the feature `id`, or none when it has no tour.
std::optional<std::vector<TourStepPlan>> featureTourPlan(std::string_view id, const TourPlanInputs& inputs);

// The card group ("cards.photo", ...) that `id` equals or lies under, or none.
std::optional<std::string_view> cardGroupOf(std::string_view id);
// The planning tab ("planning.astro", ...) that `id` equals or lies under, or none.
std::optional<std::string_view> planningTabOf(std::string_view id);

// The anchor that stands for a planning-tab feature, a tool card's identifier
// for a card feature, and the viewfinder's anchor for a viewfinder setting;
// none for an id the table lacks.
std::optional<std::string_view> planningAnchorOf(std::string_view id);
std::optional<std::string_view> toolCardOf(std::string_view id);
std::optional<std::string_view> viewfinderSettingAnchorOf(std::string_view id);

}  // namespace orvane::home
