#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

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

// What the centre keeps of one activity.
struct BackgroundActivity {
  BackgroundWorkGroup group = BackgroundWorkGroup::map;
  BackgroundWorkOwner owner = BackgroundWorkOwner::map;
  BackgroundWorkPriority priority = BackgroundWorkPriority::background;
  std::string title{};
  std::optional<std::string> detail{};
  std::optional<double> progress{};  // fraction done; none: indeterminate
  BackgroundWorkState state = BackgroundWorkState::running;
  base::DateTime startedAt{};
  base::DateTime updatedAt{};
  std::optional<base::DateTime> finishedAt{};
  bool cancellable = false;
  // Why a failed activity failed.
  std::optional<std::string> error{};
};

// The registry of the application's background activities. One instance for
// the process, made on first use and never replaced; it starts with no
// activity, no listener and nothing scheduled. Changes are told to the
// listeners once per turn of the loop (scheduleBackgroundWorkNotify). UI
// thread only.
class BackgroundWorkCentre : public platform::Listenable {
 public:
  static BackgroundWorkCentre& instance();

  platform::ListenerHandle addListener(std::function<void()> listener) override;
  std::size_t listenerCount() const { return listeners.size(); }

  bool notifyScheduled = false;
  bool disposed = false;
  std::map<std::string, BackgroundActivity> activities;
  std::map<std::string, std::function<void()>> cancelCallbacks;
  platform::ListenerList<> listeners;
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

// Marks the centre disposed and lets go of its listeners.
void disposeBackgroundWorkCentre(BackgroundWorkCentre& centre);

}  // namespace orvane::common::state
