#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"
#include "user_data/plans/core/plan_document.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

class UserDataStore;

// Opening a saved plan applies its document to the live state in a fixed
// order. Openings supersede each other through one process-wide generation:
// each takes a new number, and every step after a wait stops the run when a
// newer opening has started (steps already done stay done).

// Takes a new plan generation and marks that a plan was opened in this run.
std::int64_t nextPlanGeneration();
std::int64_t currentPlanGeneration();
bool isPlanGenerationCurrent(std::int64_t generation);
// Whether any plan was opened or applied in this run (the start-up restore
// then leaves the session alone).
bool planOpenedThisRun();

// Sets the planning time to a local date-time and waits for it.
using PlanningTimeSetter = std::function<QCoro::Task<>(base::DateTime)>;
// The usual setter: the planning context's, without the feedback tick.
PlanningTimeSetter usualPlanningTimeSetter();

// The preference holding the open shot's id.
inline constexpr const char* kOpenedShotSidKey = "orvane_user_opened_shot_sid";
// The open shot of the active plan; empty when the plan itself is open.
platform::ValueNotifier<std::string>& openedShotSid();

// Stores (or with an empty id removes) the opened shot and publishes it, each
// only while the generation is current.
QCoro::Task<> storeOpenedShotSid(std::string shotSid, std::int64_t generation);

// The plan's title: the stored item's trimmed title, else its document's
// "title"; else the active plan reference's title when it has this id; else "".
std::string planTitleBySid(UserDataStore& store, const std::string& planSid);

// The plan's "cameraOrientation" and the camera-orientation value current when
// the plan was applied without its orientation; the plan writer keeps the
// plan's value while the notifier still holds the remembered one.
struct RememberedPlanOrientation {
  bool planPortrait = false;
  bool portraitWhenApplied = false;
};
std::optional<RememberedPlanOrientation>& rememberedPlanOrientation();
// The tide site line of the last applied old plan, for the plan writer.
std::optional<LegacyTideSite>& legacyPlanTideSite();

// Opens a stored plan item (or a shot inside a plan) for the generation:
// makes it (or its parent) the active plan, stores the opened shot, records
// the opened plan's baseline and applies the document.
QCoro::Task<> openStoredPlan(UserDataStore& store, std::int64_t generation, UserDataItem item,
                             PlanningTimeSetter setter);

// Opens a plan item just saved or chosen: takes a new plan generation (which
// marks the run as having touched a plan) and opens the item with it.
QCoro::Task<> openSavedPlan(UserDataStore& store, UserDataItem item, PlanningTimeSetter setter);

// Applies a plan document to the live state; plans from outside the store
// pass applyOrientation true.
QCoro::Task<> applyPlanJson(nlohmann::json document, std::int64_t generation, PlanningTimeSetter setter,
                            bool applyOrientation = false);

// The horizontal angle of view, degrees, of the current focal length on the
// sensor's height (portrait) or width (landscape), millimetres.
double horizontalAngleOfView(double focalMm, double sensorWidthMm, double sensorHeightMm, bool portrait);

}  // namespace orvane::user_data
