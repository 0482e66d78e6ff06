#include "common/context/planning_context.h"

#include <utility>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "astronomy/time_zones/services/time_zone_confirmation.h"
#include "common/context/location_service.h"
#include "common/context/planning_place.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/services/share_sheet.h"

namespace orvane::common::inline context {

PlanningContext::PlanningContext(PlanningComputations computations)
    : positions_(base::DateTime::now(), 0, 0, std::move(computations.skyBodies)),
      timeline_(base::DateTime::now(), -1, -1, std::move(computations.sunEventDay)),
      followedZoneRevision_(platform::displayZoneRevision()) {}

PlanningContext::~PlanningContext() {
  if (scheduledFrame_) platform::FrameScheduler::instance().cancelFrameCallback(*scheduledFrame_);
}

PlanningContext& PlanningContext::instance() {
  static PlanningContext* context = new PlanningContext();
  return *context;
}

base::DateTime PlanningContext::currentPlanningTime() const {
  return clock_.pinnedTime_ ? *clock_.pinnedTime_ : base::DateTime::now();
}

void PlanningContext::applyPlanningTime(std::optional<base::DateTime> value) {
  clock_.pinnedTime_ = value;
  const base::DateTime time = value ? *value : base::DateTime::now();

  // A new time on the same display-zone day leaves the timeline as it is.
  if (setTimelineDate(timeline_, time)) platform::runDetached(recomputeSunEventTimeline(timeline_, true));

  positions_.setTime(time);
  // Not awaited: a failing refresh loop reports itself.
  static_cast<void>(requestSkyBodyRefresh(positions_));

  clock_.isPinned_ = value.has_value();
  clock_.notifyChanged();
}

void PlanningContext::clearPlanningTime() { applyPlanningTime(std::nullopt); }

void PlanningContext::schedulePlanningTime(std::optional<base::DateTime> value) {
  scheduledTime_ = value;
  if (scheduledFrame_) return;
  scheduledFrame_ = platform::FrameScheduler::instance().scheduleFrameCallback([this] {
    scheduledFrame_.reset();
    const std::optional<base::DateTime> taken = std::exchange(scheduledTime_, std::nullopt);
    if (taken) applyPlanningTime(taken);
  });
}

void PlanningContext::setPlanningLocation(const GeoPoint& point) {
  if (!isValidLatLng(point)) return;
  resetSkyBrightness(LocationService::instance());
  place_.setValue(point);
  moveTo(point.latitude, point.longitude, true);
}

void PlanningContext::moveTo(double latitude, double longitude, bool confirmDisplayZone) {
  hasSkyPlace_ = true;
  positions_.setLocation(latitude, longitude);
  timeline_.setLocation(latitude, longitude);
  // The confirmation selects the offline zone before it returns, so what
  // follows computes in the place's zone; only a later answer needs another pass.
  std::optional<QCoro::Task<bool>> confirmation;
  if (confirmDisplayZone) confirmation.emplace(astro::confirmTimeZoneAt(latitude, longitude));
  followDisplayZone();
  if (confirmation) platform::runDetached(followLateZoneAnswer(std::move(*confirmation)));
}

void PlanningContext::followDisplayZone() {
  followedZoneRevision_ = platform::displayZoneRevision();
  // Not awaited: a failing refresh loop reports itself.
  static_cast<void>(requestSkyBodyRefresh(positions_));
  setTimelineDate(timeline_, currentPlanningTime());
  platform::runDetached(recomputeSunEventTimeline(timeline_, true));
}

QCoro::Task<> PlanningContext::followLateZoneAnswer(QCoro::Task<bool> confirmation) {
  const std::weak_ptr<std::monostate> alive = lifetime_;
  const bool changed = co_await std::move(confirmation);
  if (alive.expired()) co_return;
  if (changed && platform::displayZoneRevision() != followedZoneRevision_) followDisplayZone();
}

void setPlanningTime(std::optional<base::DateTime> time, bool withHaptic) {
  PlanningContext::instance().applyPlanningTime(time);
  if (withHaptic) platform::services::playHaptic(platform::services::HapticKind::light);
}

void setPlanningLocation(const GeoPoint& point) { PlanningContext::instance().setPlanningLocation(point); }

}  // namespace orvane::common::context
