#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "common/context/day_event.h"
#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::user_data {

// A condition chip of the planning conditions: icon name, text and colour (ARGB).
struct ConditionChip {
  std::string icon;
  std::string text;
  std::uint32_t argb = 0;
  bool operator==(const ConditionChip&) const = default;
};

// The plan the current planning state is saved into.
struct SavePlanActivePlan {
  std::string sid;
  std::string title;
  bool operator==(const SavePlanActivePlan&) const = default;
};

// What the save-plan panel is opened with.
struct SavePlanPanelInput {
  std::vector<common::DayEvent> events;
  std::vector<ConditionChip> chips;
  std::optional<SavePlanActivePlan> activePlan;
  std::int64_t childCount = 0;
  int batchSize = 0;
  std::optional<std::string> title;
};

// Shows a page holding the panel and answers its result.
using SavePlanPresenter = std::function<QCoro::Task<std::optional<nlohmann::json>>(QWidget* page)>;

// What the opening needs of the home map, the condition cards, the plan
// records and the home screen's panel. Empty members: no popup to close, the
// planning place instead of the map target, no chips, no active plan, no
// children; without the panel the opening fails with SavePlanPanelUnavailable.
struct SavePlanPanelPort {
  std::function<void()> closeFloatingPopup{};
  // The target of the attached home map view; none without one.
  std::function<std::optional<common::GeoPoint>()> mapViewTarget{};
  std::function<std::vector<ConditionChip>(QWidget* context)> conditionChips{};
  std::function<QCoro::Task<std::optional<SavePlanActivePlan>>()> readActivePlan{};
  std::function<QCoro::Task<std::int64_t>(std::string parentSid)> countChildPlans{};
  // Opens the panel as the application's modal sheet, or through the
  // presenter when one is given; answers the panel's answer or none.
  std::function<QCoro::Task<std::optional<nlohmann::json>>(QWidget* context, SavePlanPanelInput input,
                                                           SavePlanPresenter presenter)>
      showSavePlanPanel{};
};
inline common::Port<SavePlanPanelPort> savePlanPanelPort{"user_data/plan_saving/SavePlanPanelPort",
                                                         common::PortNeed::optional};

}  // namespace orvane::user_data
