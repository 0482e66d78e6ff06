/*
 * Turns a feature id into steps the tour can run: the application's state is read into plan
 * inputs, the plan is chosen from them, and tourStepsOf binds its entries to anchors, actions or a
 * marker query. Binding runs no action. The bound functions look up pins, camera and ports when
 * they are called, so a later step sees a pin that an earlier one placed. The pin coroutines also
 * serve ensurePinPlaced and selectHomeMapPin.
 */
#include "home/tour/feature_tour_steps.h"

#include <stdexcept>
#include <string>

#include "common/markers/pin_operations.h"
#include "common/markers/ports.h"
#include "geodata/imagery/home_map_provider.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/paste_candidates.h"
#include "home/tour/ports.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"

namespace orvane::home {

namespace {

using namespace std::chrono_literals;

// While the map has no camera target yet, placing a pin is tried again this
// many times, this far apart.
constexpr int kPlacementTries = 40;
// With 40 tries this gives the map about 2 seconds (40 x 50 ms) to report a camera target.
constexpr auto kPlacementRetry = 50ms;
// The pin's marker: a 32-pixel square whose top lies 19 pixels below the
// pin's point.
constexpr int kMarkerSize = 32;
constexpr int kMarkerTop = 19;

common::HomeMapPinKind kindOf(TourPin pin) {
  return pin == TourPin::camera ? common::HomeMapPinKind::camera : common::HomeMapPinKind::scene;
}

common::HomeMapPin mapPinOf(TourPin pin) {
  return pin == TourPin::camera ? common::HomeMapPin::camera : common::HomeMapPin::scene;
}

std::optional<common::GeoPoint> pinPoint(TourPin pin) {
  return map::homeMapCameraState().pinPoint(kindOf(pin)).value();
}

template <typename F>
const F& need(const F& member, const char* name) {
  // An empty port function becomes an exception that names it, such as "date-time panel unit not
  // available", instead of a bare bad_function_call.
  if (!member) throw std::runtime_error(std::string(name) + " not available");
  return member;
}

// The date-time panel fully open with its slider row shown.
QCoro::Task<> resetDateTimePanel(bool toDay) {
  // Comes first, so that an empty port throws before the slider is touched. Without toDay the port
  // is not consulted at all.
  if (toDay) need(tourDateTimePanelPort.get().setDateTimeUnit, "date-time panel unit")(DateTimeUnit::day);
  TimeSliderState& slider = TimeSliderState::instance();
  slider.setTimeSliderPosition(0);
  slider.setTimeScaleStep(0);
  co_return;
}

QCoro::Task<> placePin(TourPin pin) {
  const auto& place = common::pinMapServicesPort.get().placePin;
  // Checked ahead of the loop, so a missing service is reported at once and not after the retries.
  if (!place) throw common::PinServiceUnavailable("placePin");
  for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
    if (const auto target = map::homeMapCamera().currentCameraTarget()) {
      place(mapPinOf(pin), *target);
      co_return;
    }
    // Waiting here gives the event loop a chance to bring the map up. If no try finds a target,
    // the coroutine ends normally with the pin still unplaced.
    auto retry = platform::delay(kPlacementRetry);
    co_await retry;
  }
}

QCoro::Task<> moveCameraToPin(TourPin pin) {
  if (const auto point = pinPoint(pin)) map::homeMapCamera().moveCamera({.target = *point});
  co_return;
}

QCoro::Task<> selectPin(TourPin pin) {
  const auto& select = common::pinMapServicesPort.get().selectPin;
  if (!select) throw common::PinServiceUnavailable("selectPin");
  select(mapPinOf(pin));
  co_return;
}

// An empty result, for a pin without a position or a point the map cannot convert, makes the
// runner skip this highlight and go on with the next step.
QCoro::Task<std::optional<QRect>> pinMarkerRect(TourPin pin) {
  const auto point = pinPoint(pin);
  if (!point) co_return std::nullopt;
  auto query = map::homeMapCamera().screenPointForLatLng(*point);
  const auto screen = co_await query;
  if (!screen) co_return std::nullopt;
  const int x = static_cast<int>(screen->x);
  const int y = static_cast<int>(screen->y);
  // Centred on the pin horizontally and shifted below it: a screen point of (200.7, 300.2) is cut
  // to (200, 300) and gives left 184, top 319, width and height 32.
  co_return QRect(x - kMarkerSize / 2, y + kMarkerTop, kMarkerSize, kMarkerSize);
}

// Binds an action to its pin by value, because the plan may be destroyed before the step runs. The
// lambdas pass the pin on as an argument, so the coroutine keeps its own copy and does not depend
// on the lambda's captures after a suspension.
std::function<QCoro::Task<>()> actionOf(const TourStepPlan& step) {
  const TourPin pin = step.pin;
  switch (step.action) {
    case TourAction::resetDateTimePanel:
      return [] { return resetDateTimePanel(false); };
    case TourAction::resetDateTimePanelToDay:
      return [] { return resetDateTimePanel(true); };
    case TourAction::expandVrBackgrounds:
      return []() -> QCoro::Task<> {
        geodata::vrBackgroundsExpanded(true);
        co_return;
      };
    case TourAction::placePin:
      return [pin] { return placePin(pin); };
    case TourAction::moveCameraToPin:
      return [pin] { return moveCameraToPin(pin); };
    case TourAction::selectPin:
      return [pin] { return selectPin(pin); };
  }
  // Reached only by a value outside the handled actions. It is thrown while the steps are being
  // built, before a tour starts.
  throw std::logic_error("unknown tour action");
}

}  // namespace

TourPlanInputs currentTourPlanInputs() {
  return {.cameraPinPlaced = pinPoint(TourPin::camera).has_value(),
          .scenePinPlaced = pinPoint(TourPin::scene).has_value(),
          .windyMapProvider = geodata::homeMapProviderNotifier().value() == geodata::HomeMapProvider::windy,
          .hasPasteCandidates = hasPasteCandidates()};
}

QCoro::Task<> ensurePinPlaced(TourPin pin) {
  // A pin that already has a position stays where it is, whereas placePin itself would place it
  // again at the camera target.
  if (pinPoint(pin)) co_return;
  auto placing = placePin(pin);
  co_await placing;
}

QCoro::Task<> selectHomeMapPin(TourPin pin) {
  auto selecting = selectPin(pin);
  co_await selecting;
}

std::optional<std::vector<FeatureTourStep>> featureTourSteps(std::string_view id) {
  const auto plan = featureTourPlan(id, currentTourPlanInputs());
  // No plan is passed on as no value, which differs from a plan without entries: that gives an
  // empty list.
  if (!plan) return std::nullopt;
  return tourStepsOf(*plan);
}

std::vector<FeatureTourStep> tourStepsOf(const std::vector<TourStepPlan>& plan) {
  std::vector<FeatureTourStep> steps;
  steps.reserve(plan.size());
  for (const TourStepPlan& planned : plan) {
    FeatureTourStep step{.delay = planned.delay};
    // Sets just one of anchorId, beforeAction and rectProvider, since the runner tells the kinds
    // of step apart by which of them is filled.
    switch (planned.kind) {
      case TourStepPlan::Kind::anchor:
        step.anchorId = planned.anchorId;
        step.activate = planned.activate;
        break;
      case TourStepPlan::Kind::before:
        step.beforeAction = actionOf(planned);
        break;
      case TourStepPlan::Kind::pinMarker:
        step.rectProvider = [pin = planned.pin] { return pinMarkerRect(pin); };
        break;
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace orvane::home
