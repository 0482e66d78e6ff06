/*
 * Turns a tapped plan notice into an opened plan or a chooser. The link is parsed and its owner
 * checked before any store is read. A notice without a plan id leads to the chooser, whose rows
 * call openPlanNotice again with a narrowed link that has one; that second pass reads the plan
 * from the store and opens it.
 */
#include "home/notifications/plan_notice_opener.h"

#include <QWidget>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/notifications/notification_links.h"
#include "home/notifications/plan_notice_plans_page.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "user_data/plans/core/plan_document.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

// The most plans read when looking for those of a notice's span.
constexpr std::int64_t kNoticePlanScanLimit = 100'000;

// Inner blanks stay. For "  ab " the first kept index is 2 and the last is 3, so 3 - 2 + 1 = 2
// characters are taken; text of blanks alone gives an empty string.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::vector<PlanNoticeEntry> plansCoveredBy(user_data::UserDataStore& store, const PlanNoticePayload& notice) {
  const std::int64_t from = notice.from.millisecondsSinceEpoch();
  const std::int64_t until = notice.until.millisecondsSinceEpoch();
  std::vector<PlanNoticeEntry> plans;
  for (const user_data::UserDataItem& item :
       user_data::queryUserDataItems(store, user_data::OrvaneUserDataKind::plan, kNoticePlanScanLimit)) {
    // The planned time is read out of each plan's document, so the span is applied here and not in
    // the query. Plans whose document gives no time are left out.
    const std::optional<std::int64_t> time = user_data::readPlanDocumentText(item.data).currentTime;
    if (!time || *time < from || *time > until) continue;
    plans.push_back({item.sid, trimmed(item.title.value_or("")), base::DateTime::fromMillisecondsSinceEpoch(*time)});
  }
  // A stable sort, so plans with equal times keep the order in which the query returned them.
  std::stable_sort(plans.begin(), plans.end(), [](const PlanNoticeEntry& a, const PlanNoticeEntry& b) {
    return a.time.millisecondsSinceEpoch() < b.time.millisecondsSinceEpoch();
  });
  return plans;
}

// The link and callback are taken by value, so the coroutine owns them across suspensions.
// `context` is a bare pointer and is used only before the first co_await; keep it that way, since
// the view may be gone afterwards.
QCoro::Task<> openPlanNotice(const QWidget* context, std::string link, std::function<void()> onDone) {
  const std::optional<PlanNoticePayload> notice = parsePlanNoticePayloadSafely(link);
  if (!notice) {
    platform::logLine("[plan-notice] the link does not read as a plan notice");
    co_return;
  }
  if (notice->owner != currentPlanOwnerId()) {
    platform::logLine("[plan-notice] the notice is meant for another account");
    common::showSnackMessage(context, common::viewMessage(context, "plan_notice_other_account"));
    co_return;
  }
  // Here onDone is handed to the chooser without being run; it runs only once a plan has been
  // picked and found.
  if (!notice->planId) {
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(context);
    if (navigator == nullptr) throw std::logic_error("openPlanNotice: no navigator above the view");
    // The chooser's route outlives this call; its result is not awaited.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(
        planChooserView(*notice, link, std::move(onDone)), platform::ui::RouteSettings{.name = kPlanChooserRoute})));
    co_return;
  }
  QCoro::Task<user_data::UserDataStore*> opening = user_data::userDataSyncService().getUserDataStore();
  user_data::UserDataStore* store = co_await opening;
  const std::optional<user_data::UserDataItem> plan =
      user_data::readStoredItem(*store, user_data::OrvaneUserDataKind::plan, *notice->planId);
  // Returning before onDone leaves the current view in place when there is nothing to open.
  if (!plan || plan->deleted) {
    platform::logLine("[plan-notice] the plan of the notice is no longer stored");
    co_return;
  }
  // Runs before the plan is opened and may close the view that started this call, so nothing below
  // relies on that view.
  if (onDone) onDone();
  QCoro::Task<> opened = user_data::openSavedPlan(*store, *plan, user_data::usualPlanningTimeSetter());
  co_await opened;
}

}  // namespace orvane::home
