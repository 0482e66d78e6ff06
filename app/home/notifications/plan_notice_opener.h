#pragma once

#include <functional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "home/notifications/core/plan_notice_link.h"

class QWidget;

namespace orvane::user_data {
class UserDataStore;
}

namespace orvane::home {

// A stored plan that a notice covers.
struct PlanNoticeEntry {
  std::string sid;
  std::string title;  // the stored title, trimmed; may be empty
  base::DateTime time;

  bool operator==(const PlanNoticeEntry&) const = default;
};

// The live plans of the store whose planned time lies within the notice's
// span (from and until included), earliest first.
std::vector<PlanNoticeEntry> plansCoveredBy(user_data::UserDataStore& store, const PlanNoticePayload& notice);

// Opens what a tapped plan-notice link names: nothing for a link that does
// not read; a message when it is meant for another account than the one
// signed in (currentPlanOwnerId); the plan chooser on the navigator of
// `context` when it names no plan; else the named plan, when it is stored and
// not deleted, after `onDone` (which brings the home map back) has run.
// Completes once the plan is opened or the chooser is shown.
QCoro::Task<> openPlanNotice(const QWidget* context, std::string link, std::function<void()> onDone);

}  // namespace orvane::home
