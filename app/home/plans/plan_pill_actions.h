#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "home/plans/ports.h"
#include "user_data/plans/ports.h"

namespace orvane::home {

// What the home plan strip shows, from the active plan and the running work.
struct HomePlanStripContent {
  QString title;              // the plan's trimmed title, or "plan_draft_title"
  std::int64_t shotCount = 0;  // 0 without a plan
  // The running activities of the strip's owners (all owners for none), in
  // the centre's order; the pill shows while there are none.
  std::vector<BackgroundActivityRef> activities;
};

HomePlanStripContent buildHomePlanStripContent(const std::optional<user_data::ActivePlan>& plan, const QString& draftTitle,
                                               const std::vector<BackgroundActivityRef>& running,
                                               const std::optional<std::set<std::string>>& owners);

// What a horizontal swipe over the strip does to the home banners: only
// while a top banner exists, a release faster than 120 px/s to the right
// raises its attention, one faster to the left dismisses it.
enum class BannerSwipe { none, raiseAttention, dismissTop };
inline constexpr double kBannerSwipeVelocity = 120;  // pixels per second
BannerSwipe bannerSwipeFor(double velocityX, bool hasTopBanner);

// The pill's rename action: reads the active plan, shows the plan name sheet
// and applies its answer (a new empty folder, naming the draft as a new plan,
// or renaming the active plan). A dismissed sheet, or a name that is empty
// after trimming, changes nothing. Throws PlanServiceUnavailable when the
// plan records are not there to apply the answer.
QCoro::Task<> renamePlanFromPill(const QWidget* context);

// The pill's open-shots action: closes the map's floating panel, then shows
// the active plan's shot list at the device position with its three actions.
// Throws PlanServiceUnavailable without the home shell's shot list.
QCoro::Task<> openPlanShots(const QWidget* context);

// The pill's save action (the home shell's save-shot flow); throws
// PlanServiceUnavailable without it.
QCoro::Task<> saveShotFromPill(const QWidget* context);

}  // namespace orvane::home
