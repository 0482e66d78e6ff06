#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline state {

// The area of the application a background activity belongs to.
enum class BackgroundWorkGroup { account, map, viewfinder };
// The surface that shows it.
enum class BackgroundWorkOwner { map, vr, workspace };
// Its weight in the ordering; a later member weighs more.
enum class BackgroundWorkPriority { background, foreground, user };
enum class BackgroundWorkState { running, complete, failed, canceled };

// One activity as the centre keeps it. Every change replaces the entry with
// an updated copy.
struct BackgroundWorkEntry {
  std::string id{};
  BackgroundWorkOwner owner = BackgroundWorkOwner::map;
  BackgroundWorkGroup group = BackgroundWorkGroup::map;
  BackgroundWorkPriority priority = BackgroundWorkPriority::background;
  std::string title{};
  std::optional<std::string> message{};  // the current step
  std::optional<double> progress{};      // fraction done; none: indeterminate
  BackgroundWorkState state = BackgroundWorkState::running;
  base::DateTime startedAt{};
  base::DateTime updatedAt{};
  std::optional<base::DateTime> finishedAt{};
  bool cancellable = false;
  // What a failed activity failed with; kept, never shown.
  std::optional<std::string> error{};
};

// The registry of the application's background activities. One instance for
// the process, made on first use and never replaced; it starts with no
// activity, no listener and nothing scheduled. Changes are told to the
// listeners once per turn of the loop (scheduleBackgroundWorkNotify). Its
// delayed checks (visibility after 0.8 s, removal 8 s after the end) run on
// the current animation clock. UI thread only.
class BackgroundWorkCentre : public platform::Listenable {
 public:
  BackgroundWorkCentre();
  static BackgroundWorkCentre& instance();

  platform::ListenerHandle addListener(std::function<void()> listener) override;
  std::size_t listenerCount() const { return listeners.size(); }

  // The entry under `id`, or none.
  const BackgroundWorkEntry* entryOf(const std::string& id) const;

  bool notifyScheduled = false;
  bool disposed = false;
  // In the order the ids were first stored.
  std::vector<BackgroundWorkEntry> entries;
  std::map<std::string, std::function<void()>> cancelCallbacks;
  platform::ListenerList<> listeners;
  // The wall clock of the entries' stamps; tests replace it.
  std::function<base::DateTime()> now = [] { return base::DateTime::now(); };
  // Lets delayed checks that fire after the centre is gone do nothing.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// Gives a newly made centre its starting state: no listeners, nothing
// scheduled, not disposed, no activities and no cancel callbacks.
void initBackgroundWorkCentre(BackgroundWorkCentre& centre);

// Allocates a centre and gives it its starting state; the lazily created
// instance is made by it.
std::unique_ptr<BackgroundWorkCentre> createBackgroundWorkCentre();

// Asks for one notification in a microtask, merged with every other request
// made before it runs; nothing once the centre is disposed, and a
// notification still pending when it is disposed is dropped.
void scheduleBackgroundWorkNotify(BackgroundWorkCentre& centre);

// Marks the centre disposed and lets go of its listeners; the entries stay.
void disposeBackgroundWorkCentre(BackgroundWorkCentre& centre);

// One registered activity of a centre: what the work keeps to report.
struct BackgroundWorkHandle {
  BackgroundWorkCentre* centre = nullptr;
  std::string id;
};

// Registers a running activity under `id`, replacing one of the same id. The
// message defaults to the title, the owner to the group's surface; a start
// progress is kept as given. A cancel callback makes it cancellable. It is
// seen from 0.8 s on, when a further notification goes out.
BackgroundWorkHandle startActivity(BackgroundWorkCentre& centre, BackgroundWorkGroup group, const std::string& id,
                                   BackgroundWorkPriority priority, const std::string& title,
                                   std::optional<std::string> message = std::nullopt,
                                   std::optional<double> progress = std::nullopt, std::function<void()> onCancel = {},
                                   std::optional<BackgroundWorkOwner> owner = std::nullopt);

// Changes a running activity: the message always (none clears it); the
// progress cleared, clamped to 0..1 or kept; a callback makes it
// cancellable, `cancellable` false without one drops the callback.
void updateActivity(BackgroundWorkCentre& centre, const std::string& id, bool clearProgress,
                    std::optional<std::string> message, std::optional<double> progress = std::nullopt,
                    std::function<void()> onCancel = {}, std::optional<bool> cancellable = std::nullopt);

// Ends an activity in `state` (also one already ended); it is removed 8 s
// later unless it was started afresh meanwhile.
void finishActivity(BackgroundWorkCentre& centre, const std::string& id, BackgroundWorkState state,
                    std::optional<std::string> message = std::nullopt, std::optional<std::string> error = std::nullopt);
void markActivityComplete(BackgroundWorkCentre& centre, const std::string& id,
                          std::optional<std::string> message = std::nullopt);
void markActivityFailed(BackgroundWorkCentre& centre, const std::string& id, const std::string& error,
                        std::optional<std::string> message = std::nullopt);
void cancelActivity(BackgroundWorkCentre& centre, const std::string& id,
                    std::optional<std::string> message = std::nullopt);

// True when the centre holds a running activity with that id.
bool isActivityRunning(const BackgroundWorkCentre& centre, const std::string& id);

// The activities to show: at least 0.8 s old (to their end when ended), and
// ended no more than 7 whole seconds ago; running first, then by priority,
// then the latest update first.
std::vector<BackgroundWorkEntry> visibleActivities(const BackgroundWorkCentre& centre);
// The running ones among the visible activities, in the same order.
std::vector<BackgroundWorkEntry> runningActivities(const BackgroundWorkCentre& centre);
// The entries whose owner is in `owners` (all of them without a set).
std::vector<BackgroundWorkEntry> activitiesOfOwners(const std::vector<BackgroundWorkEntry>& entries,
                                                    const std::optional<std::set<BackgroundWorkOwner>>& owners);

// The cancel callback registered for a running activity, or none.
std::function<void()> cancelCallbackOf(const BackgroundWorkCentre& centre, const std::string& id);

}  // namespace orvane::common::state
