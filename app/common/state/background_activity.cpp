#include "common/state/background_activity.h"

namespace orvane::common::inline state {
namespace {

BackgroundActivity* runningActivity(const BackgroundWorkHandle& handle) {
  if (handle.centre == nullptr) return nullptr;
  auto found = handle.centre->activities.find(handle.id);
  if (found == handle.centre->activities.end() || found->second.state != BackgroundWorkState::running) return nullptr;
  return &found->second;
}

void finish(const BackgroundWorkHandle& handle, BackgroundWorkState state, std::optional<std::string> detail,
            std::optional<std::string> error = std::nullopt) {
  BackgroundActivity* activity = runningActivity(handle);
  if (activity == nullptr) return;
  const base::DateTime now = base::DateTime::now();
  activity->state = state;
  if (detail) activity->detail = std::move(detail);
  activity->error = std::move(error);
  if (state == BackgroundWorkState::complete) activity->progress = 1.0;
  activity->updatedAt = now;
  activity->finishedAt = now;
  handle.centre->cancelCallbacks.erase(handle.id);
  scheduleBackgroundWorkNotify(*handle.centre);
}

}  // namespace

std::string scopedWorkId(BackgroundWorkScope& scope, const std::string& name) {
  std::string id = scope.prefix + ":" + name;
  scope.ids.insert(id);
  return id;
}

bool isActivityRunning(const BackgroundWorkCentre& centre, const std::string& id) {
  auto found = centre.activities.find(id);
  return found != centre.activities.end() && found->second.state == BackgroundWorkState::running;
}

BackgroundWorkHandle startActivity(BackgroundWorkCentre& centre, BackgroundWorkGroup group, const std::string& id,
                                   BackgroundWorkPriority priority, const std::string& title,
                                   std::optional<std::string> detail, BackgroundWorkOwner owner) {
  const base::DateTime now = base::DateTime::now();
  centre.activities[id] = BackgroundActivity{.group = group,
                                             .owner = owner,
                                             .priority = priority,
                                             .title = title,
                                             .detail = std::move(detail),
                                             .progress = std::nullopt,
                                             .state = BackgroundWorkState::running,
                                             .startedAt = now,
                                             .updatedAt = now};
  scheduleBackgroundWorkNotify(centre);
  return {&centre, id};
}

void updateActivity(const BackgroundWorkHandle& handle, const std::string& detail, std::optional<double> progress,
                    bool busy) {
  BackgroundActivity* activity = runningActivity(handle);
  if (activity == nullptr) return;
  activity->detail = detail;
  activity->progress = progress ? progress : (busy ? std::nullopt : std::optional<double>(1.0));
  activity->updatedAt = base::DateTime::now();
  scheduleBackgroundWorkNotify(*handle.centre);
}

void completeActivity(const BackgroundWorkHandle& handle, std::optional<std::string> detail) {
  finish(handle, BackgroundWorkState::complete, std::move(detail));
}

void failActivity(const BackgroundWorkHandle& handle, const std::string& error, std::optional<std::string> detail) {
  finish(handle, BackgroundWorkState::failed, std::move(detail), error);
}

void cancelScopeWork(BackgroundWorkCentre& centre, BackgroundWorkScope& scope) {
  for (const std::string& id : scope.ids) finish({&centre, id}, BackgroundWorkState::canceled, std::nullopt);
  scope.ids.clear();
}

}  // namespace orvane::common::state
