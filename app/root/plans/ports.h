#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/state/core/port_registry.h"
#include "platform/core/listener_handle.h"
#include "user_data/store/core/user_data_kind.h"

namespace orvane::root {

// What the home plan pill needs of the plan records, the home shell, the
// background work centre and the user-data sync. Start-up fills them once
// those exist; until then the pill reads as a draft plan without shots and no
// background work, and an action that needs a missing member
// throws PlanServiceUnavailable, which the pill shows as a message.

// The plan the current map and time are saved into; none while the user works
// on a draft.
struct ActivePlanRef {
  std::string sid;
  std::string title;
  std::int64_t shotCount = 0;
  friend bool operator==(const ActivePlanRef&, const ActivePlanRef&) = default;
};

// One running background activity, as the work strip names it.
struct BackgroundActivityRef {
  std::string id;
  std::string owner;
  friend bool operator==(const BackgroundActivityRef&, const BackgroundActivityRef&) = default;
};

// A plan action asked for a service that is not there yet; the text names it.
class PlanServiceUnavailable : public std::runtime_error {
 public:
  explicit PlanServiceUnavailable(const std::string& service)
      : std::runtime_error(service + " is not available") {}
};

// The plan records and their active-plan notifier.
struct PlanRecordsPort {
  // The active-plan notifier's value, and a listener on it.
  std::function<std::optional<ActivePlanRef>()> activePlan{};
  std::function<platform::ListenerHandle(std::function<void()>)> listenActivePlan{};
  // Reads the active plan from the preferences and publishes it.
  std::function<QCoro::Task<std::optional<ActivePlanRef>>()> readActivePlan{};
  // Re-reads the active plan's stored title and publishes it.
  std::function<void()> refreshActivePlanTitle{};
  // Saves the current map and time into the active plan (or the session autosave).
  std::function<QCoro::Task<>()> saveCurrentViewToPlan{};
  // Forgets the active plan.
  std::function<QCoro::Task<>()> clearActivePlan{};
  // Saves a new plan record with the title and makes it the active plan.
  std::function<QCoro::Task<>(std::string title)> createActivePlan{};
  // Sets a stored plan's title.
  std::function<QCoro::Task<>(std::string sid, std::string title)> renameStoredPlan{};
  // A plan record of the current planning state (map, pins, time, tools)
  // with the title, priority (0..3) and description.
  std::function<nlohmann::json(std::string title, int priority, std::string description)> newPlanRecord{};
  // The working session's unsaved document of a plan and its edited title.
  std::function<std::optional<nlohmann::json>(const std::string& sid)> unsavedPlanDocument{};
  std::function<std::optional<std::string>(const std::string& sid)> editedPlanTitle{};
  // Tells the backend's plan hotspots where a plan was saved.
  std::function<QCoro::Task<>(nlohmann::json plan)> reportPlanHotspot{};
  // Listens to the user-data store's changes, with the kinds that changed.
  std::function<platform::ListenerHandle(std::function<void(const std::set<user_data::OrvaneUserDataKind>&)>)>
      listenUserDataChanges{};
};
inline common::Port<PlanRecordsPort> planRecordsPort{"root/plans/PlanRecords", common::PortNeed::optional};

// The three actions of the plan's shot list; a shot row is the list's own JSON.
struct PlanShotActions {
  std::function<QCoro::Task<>(nlohmann::json shot)> openShot{};
  std::function<QCoro::Task<>(nlohmann::json shot)> overwriteShot{};
  std::function<QCoro::Task<>()> saveNewShot{};
};

// The home shell's parts that the pill acts on.
struct HomePlanShellPort {
  // Asks where to save the current map and time as a shot, and saves it.
  std::function<QCoro::Task<>(const QWidget* context)> saveShotFlow{};
  // Saves the current map and time into an existing shot.
  std::function<QCoro::Task<>(const QWidget* context, nlohmann::json shot)> overwriteShot{};
  // Saves the current view into the active plan and opens the shot.
  std::function<QCoro::Task<>(const QWidget* context, nlohmann::json shot)> openShotFromList{};
  // Shows the active plan's shot list (or starts the new-shot action without a stored plan).
  std::function<QCoro::Task<>(const QWidget* context, PlanShotActions actions, double latitude, double longitude)>
      showPlanShotList{};
  // The title proposed for a shot of the current selection.
  std::function<std::string()> defaultShotTitle{};
  // Registers an undoable step of the kind editShot.
  std::function<void(std::function<QCoro::Task<>()> undo, std::function<QCoro::Task<>()> redo)> recordShotEdit{};
  // Removes the home map's floating panel; whether one was shown.
  std::function<bool()> dismissMapPopupOverlay{};
};
inline common::Port<HomePlanShellPort> homePlanShellPort{"root/plans/HomePlanShell", common::PortNeed::optional};

// The background work centre and its strip.
struct BackgroundWorkPort {
  // The running activities, highest priority and newest first.
  std::function<std::vector<BackgroundActivityRef>()> visibleBackgroundActivities{};
  std::function<platform::ListenerHandle(std::function<void()>)> listenBackgroundWork{};
  // The strip of the first activity, with the number of the others.
  std::function<QWidget*(const BackgroundActivityRef& first, int others,
                         const std::optional<std::set<std::string>>& owners)>
      buildBackgroundWorkStrip{};
};
inline common::Port<BackgroundWorkPort> backgroundWorkPort{"root/plans/BackgroundWork", common::PortNeed::optional};

}  // namespace orvane::root
