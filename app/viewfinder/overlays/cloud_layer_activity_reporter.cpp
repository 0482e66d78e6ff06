/*
 * Mirrors the cloud layer's status into one background activity. Each real change passed to update
 * drops the pending timer, then starts, adopts or refreshes the activity; a settled status arms a
 * new timer whose callback completes or fails it. The handle is held only while there is an
 * activity to end, and the timer must never outlive the reporter because its callback uses the
 * members.
 */
#include "viewfinder/overlays/cloud_layer_activity_reporter.h"

#include <chrono>

#include "platform/ui/animation_clock.h"

namespace orvane::viewfinder {
namespace {

using std::chrono::seconds;

// An empty layer is not a failure: it completes after 3 s like a ready one.
bool isFailure(CloudLayerStatus status) {
  return status == CloudLayerStatus::failed || status == CloudLayerStatus::denied;
}

std::string statusName(CloudLayerStatus status) {
  switch (status) {
    case CloudLayerStatus::idle:
      return "idle";
    case CloudLayerStatus::loading:
      return "loading";
    case CloudLayerStatus::ready:
      return "ready";
    case CloudLayerStatus::empty:
      return "empty";
    case CloudLayerStatus::failed:
      return "failed";
    case CloudLayerStatus::denied:
      return "denied";
  }
  return "unknown";
}

}  // namespace

const std::string& cloudLayerDetail(const CloudLayerMessages& messages, CloudLayerStatus status) {
  switch (status) {
    case CloudLayerStatus::idle:
    case CloudLayerStatus::loading:
      return messages.loading;
    case CloudLayerStatus::ready:
      return messages.ready;
    case CloudLayerStatus::empty:
      return messages.empty;
    case CloudLayerStatus::failed:
      return messages.failed;
    case CloudLayerStatus::denied:
      return messages.denied;
  }
  // Reached only for a value outside the enumerators; a reference must still be returned.
  return messages.loading;
}

CloudLayerActivityReporter::CloudLayerActivityReporter(common::BackgroundWorkCentre& centre, std::string scopePrefix)
    : centre_(centre), scope_{std::move(scopePrefix)} {}

CloudLayerActivityReporter::~CloudLayerActivityReporter() {
  // The timer goes first, since its callback captures this and would otherwise touch a destroyed
  // reporter.
  timer_.reset();
  timerPending_ = false;
  common::cancelAll(centre_, scope_);
}

void CloudLayerActivityReporter::update(bool active, const CloudLayerMessages& messages, CloudLayerStatus status) {
  // Both remembered values start unset, so the first call always gets through. New message texts
  // alone do not count as a change.
  if (lastActive_ == active && lastStatus_ == status) return;
  lastActive_ = active;
  lastStatus_ = status;
  // A timer armed for the previous status must not end the activity under the new one.
  timer_.reset();
  timerPending_ = false;
  if (!active) {
    common::cancelAll(centre_, scope_);
    handle_.reset();
    return;
  }
  const std::string detail = cloudLayerDetail(messages, status);
  const std::string id = common::scopedId(scope_, "forecast");
  if (!common::isActivityRunning(centre_, id)) {
    handle_ = common::startActivity(centre_, common::BackgroundWorkGroup::viewfinder, id,
                                    common::BackgroundWorkPriority::foreground, messages.loading, detail);
  } else if (!handle_) {
    // The activity already runs under this id but no handle is held here, so a handle is made for
    // it instead of starting a second one.
    handle_ = common::BackgroundWorkHandle{&centre_, id};
  }
  const bool busy = status == CloudLayerStatus::idle || status == CloudLayerStatus::loading;
  // While busy there is no fraction to show; once settled the progress stands at 1.0 until the
  // timer ends the activity.
  common::updateProgress(*handle_, detail, busy ? std::nullopt : std::optional<double>(1.0), busy);
  if (busy) return;
  const auto delay = isFailure(status) ? seconds(5) : seconds(3);
  timerPending_ = true;
  // Status and detail are captured by value because the caller's messages may be gone when the
  // timer fires.
  timer_ = platform::ui::AnimationClock::current().callAfter(
      std::chrono::duration_cast<platform::ui::AnimationClock::Time>(delay), [this, status, detail] {
        // The spent handle stays until the next update: removing it here
        // would free this callback while it runs.
        timerPending_ = false;
        if (!handle_) return;
        if (isFailure(status)) {
          common::failActivity(*handle_, "cloud layer " + statusName(status) + ": " + detail, detail);
        } else {
          common::completeActivity(*handle_, detail);
        }
        handle_.reset();
      });
}

}  // namespace orvane::viewfinder
