#include "common/state/background_work_centre.h"

#include <algorithm>
#include <chrono>

#include "platform/core/microtask_queue.h"
#include "platform/ui/animation_clock.h"

namespace orvane::common::inline state {
namespace {

constexpr std::chrono::milliseconds kVisibleAfter{800};
constexpr std::chrono::seconds kDropAfter{8};
// Younger than this (in microseconds, to its end when ended) is hidden.
constexpr std::int64_t kMinVisibleAgeMicros = 799'999;
constexpr std::int64_t kLastVisibleSecond = 7;

BackgroundWorkEntry* mutableEntry(BackgroundWorkCentre& centre, const std::string& id) {
  auto found = std::find_if(centre.entries.begin(), centre.entries.end(),
                            [&](const BackgroundWorkEntry& entry) { return entry.id == id; });
  return found == centre.entries.end() ? nullptr : &*found;
}

BackgroundWorkOwner defaultOwner(BackgroundWorkGroup group) {
  switch (group) {
    case BackgroundWorkGroup::viewfinder:
      return BackgroundWorkOwner::vr;
    case BackgroundWorkGroup::map:
      return BackgroundWorkOwner::map;
    case BackgroundWorkGroup::account:
      return BackgroundWorkOwner::workspace;
  }
  return BackgroundWorkOwner::workspace;
}

// Runs `check` after `delay` on the current clock. These checks are never
// cancelled: each re-reads the entry when it fires, and does nothing once the
// centre is gone.
void after(BackgroundWorkCentre& centre, std::chrono::microseconds delay, std::function<void()> check) {
  std::weak_ptr<bool> alive = centre.alive;
  platform::ui::AnimationClock::current()
      .callAfter(delay,
                 [alive, check = std::move(check)] {
                   if (alive.lock()) check();
                 })
      .release();
}

std::int64_t micros(const base::DateTime& time) { return time.microsecondsSinceEpoch(); }

}  // namespace

BackgroundWorkCentre::BackgroundWorkCentre() = default;

BackgroundWorkCentre& BackgroundWorkCentre::instance() {
  // Never destroyed: views and work of every kind hold on to it until exit.
  static BackgroundWorkCentre* centre = createBackgroundWorkCentre().release();
  return *centre;
}

platform::ListenerHandle BackgroundWorkCentre::addListener(std::function<void()> listener) {
  return listeners.add(std::move(listener));
}

const BackgroundWorkEntry* BackgroundWorkCentre::entryOf(const std::string& id) const {
  auto found =
      std::find_if(entries.begin(), entries.end(), [&](const BackgroundWorkEntry& entry) { return entry.id == id; });
  return found == entries.end() ? nullptr : &*found;
}

void initBackgroundWorkCentre(BackgroundWorkCentre& centre) {
  centre.listeners.clear();
  centre.notifyScheduled = false;
  centre.disposed = false;
  centre.entries.clear();
  centre.cancelCallbacks.clear();
}

std::unique_ptr<BackgroundWorkCentre> createBackgroundWorkCentre() {
  auto centre = std::make_unique<BackgroundWorkCentre>();
  initBackgroundWorkCentre(*centre);
  return centre;
}

void scheduleBackgroundWorkNotify(BackgroundWorkCentre& centre) {
  if (centre.disposed || centre.notifyScheduled) return;
  centre.notifyScheduled = true;
  std::weak_ptr<bool> alive = centre.alive;
  platform::scheduleMicrotask([&centre, alive] {
    if (!alive.lock()) return;
    centre.notifyScheduled = false;
    if (!centre.disposed) centre.listeners.notify();
  });
}

void disposeBackgroundWorkCentre(BackgroundWorkCentre& centre) {
  centre.disposed = true;
  centre.listeners.clear();
}

BackgroundWorkHandle startActivity(BackgroundWorkCentre& centre, BackgroundWorkGroup group, const std::string& id,
                                   BackgroundWorkPriority priority, const std::string& title,
                                   std::optional<std::string> message, std::optional<double> progress,
                                   std::function<void()> onCancel, std::optional<BackgroundWorkOwner> owner) {
  const base::DateTime now = centre.now();
  BackgroundWorkEntry entry{.id = id,
                            .owner = owner.value_or(defaultOwner(group)),
                            .group = group,
                            .priority = priority,
                            .title = title,
                            .message = message ? std::move(message) : std::optional<std::string>(title),
                            .progress = progress,
                            .state = BackgroundWorkState::running,
                            .startedAt = now,
                            .updatedAt = now,
                            .cancellable = static_cast<bool>(onCancel)};
  if (BackgroundWorkEntry* old = mutableEntry(centre, id)) {
    *old = std::move(entry);
  } else {
    centre.entries.push_back(std::move(entry));
  }
  if (onCancel) {
    centre.cancelCallbacks[id] = std::move(onCancel);
  } else {
    centre.cancelCallbacks.erase(id);
  }
  scheduleBackgroundWorkNotify(centre);
  after(centre, kVisibleAfter, [&centre, id] {
    if (isActivityRunning(centre, id)) scheduleBackgroundWorkNotify(centre);
  });
  return {&centre, id};
}

void updateActivity(BackgroundWorkCentre& centre, const std::string& id, bool clearProgress,
                    std::optional<std::string> message, std::optional<double> progress,
                    std::function<void()> onCancel, std::optional<bool> cancellable) {
  BackgroundWorkEntry* entry = mutableEntry(centre, id);
  if (entry == nullptr || entry->state != BackgroundWorkState::running) return;
  BackgroundWorkEntry next = *entry;
  if (onCancel) {
    centre.cancelCallbacks[id] = std::move(onCancel);
    next.cancellable = true;
  } else if (cancellable == false) {
    centre.cancelCallbacks.erase(id);
    next.cancellable = false;
  } else if (cancellable == true) {
    next.cancellable = true;
  }
  if (clearProgress) {
    next.progress.reset();
  } else if (progress) {
    next.progress = std::clamp(*progress, 0.0, 1.0);
  }
  next.message = std::move(message);
  next.updatedAt = centre.now();
  *entry = std::move(next);
  scheduleBackgroundWorkNotify(centre);
}

void finishActivity(BackgroundWorkCentre& centre, const std::string& id, BackgroundWorkState state,
                    std::optional<std::string> message, std::optional<std::string> error) {
  BackgroundWorkEntry* entry = mutableEntry(centre, id);
  if (entry == nullptr) return;
  centre.cancelCallbacks.erase(id);
  const base::DateTime now = centre.now();
  BackgroundWorkEntry next = *entry;
  if (message) next.message = std::move(message);
  if (state == BackgroundWorkState::complete) next.progress = 1.0;
  next.cancellable = false;
  next.updatedAt = now;
  next.finishedAt = now;
  next.state = state;
  if (error) next.error = std::move(error);
  *entry = std::move(next);
  scheduleBackgroundWorkNotify(centre);
  after(centre, kDropAfter, [&centre, id] {
    const BackgroundWorkEntry* ended = centre.entryOf(id);
    if (ended == nullptr || ended->state == BackgroundWorkState::running) return;
    std::erase_if(centre.entries, [&](const BackgroundWorkEntry& each) { return each.id == id; });
    scheduleBackgroundWorkNotify(centre);
  });
}

void markActivityComplete(BackgroundWorkCentre& centre, const std::string& id, std::optional<std::string> message) {
  finishActivity(centre, id, BackgroundWorkState::complete, std::move(message));
}

void markActivityFailed(BackgroundWorkCentre& centre, const std::string& id, const std::string& error,
                        std::optional<std::string> message) {
  finishActivity(centre, id, BackgroundWorkState::failed, std::move(message), error);
}

void cancelActivity(BackgroundWorkCentre& centre, const std::string& id, std::optional<std::string> message) {
  finishActivity(centre, id, BackgroundWorkState::canceled, std::move(message));
}

bool isActivityRunning(const BackgroundWorkCentre& centre, const std::string& id) {
  const BackgroundWorkEntry* entry = centre.entryOf(id);
  return entry != nullptr && entry->state == BackgroundWorkState::running;
}

std::vector<BackgroundWorkEntry> visibleActivities(const BackgroundWorkCentre& centre) {
  const std::int64_t now = micros(centre.now());
  std::vector<BackgroundWorkEntry> sorted = centre.entries;
  std::stable_sort(sorted.begin(), sorted.end(), [](const BackgroundWorkEntry& a, const BackgroundWorkEntry& b) {
    const bool aRuns = a.state == BackgroundWorkState::running;
    const bool bRuns = b.state == BackgroundWorkState::running;
    if (aRuns != bRuns) return aRuns;
    if (a.priority != b.priority) return a.priority > b.priority;
    return micros(a.updatedAt) > micros(b.updatedAt);
  });
  std::erase_if(sorted, [now](const BackgroundWorkEntry& entry) {
    const std::int64_t end = entry.finishedAt ? micros(*entry.finishedAt) : now;
    if (end - micros(entry.startedAt) <= kMinVisibleAgeMicros) return true;
    if (entry.state == BackgroundWorkState::running || !entry.finishedAt) return false;
    return (now - micros(*entry.finishedAt)) / 1'000'000 > kLastVisibleSecond;
  });
  return sorted;
}

std::vector<BackgroundWorkEntry> runningActivities(const BackgroundWorkCentre& centre) {
  std::vector<BackgroundWorkEntry> running = visibleActivities(centre);
  std::erase_if(running, [](const BackgroundWorkEntry& entry) { return entry.state != BackgroundWorkState::running; });
  return running;
}

std::vector<BackgroundWorkEntry> activitiesOfOwners(const std::vector<BackgroundWorkEntry>& entries,
                                                    const std::optional<std::set<BackgroundWorkOwner>>& owners) {
  if (!owners) return entries;
  std::vector<BackgroundWorkEntry> kept;
  std::copy_if(entries.begin(), entries.end(), std::back_inserter(kept),
               [&](const BackgroundWorkEntry& entry) { return owners->contains(entry.owner); });
  return kept;
}

std::function<void()> cancelCallbackOf(const BackgroundWorkCentre& centre, const std::string& id) {
  auto found = centre.cancelCallbacks.find(id);
  return found == centre.cancelCallbacks.end() ? std::function<void()>{} : found->second;
}

}  // namespace orvane::common::state
