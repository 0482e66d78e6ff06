/*
 * Saves a batch of landmark shots one after another through the functions in LandmarkShotSaving,
 * whose application versions are bound here to the port and the plan store. saveServerPlanShots
 * drops duplicates, takes a base plan, asks for the destination, stores each shot, refreshes the
 * active title, and then reports and sets reminders if the page still exists. The page may vanish
 * at any co_await, so it is held by a QPointer and tested again before use.
 */
#include "user_data/landmark_plans/landmark_shot_saving.h"

#include <QPointer>
#include <QWidget>
#include <exception>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/log.h"
#include "user_data/landmark_plans/core/server_shot_plan.h"
#include "user_data/plans/plan_json.h"
#include "user_data/plans/working_session.h"

namespace orvane::user_data {
namespace {

// The sheet is another area's: without it saving says it is not there.
class BatchSaveSheetUnavailable : public std::runtime_error {
 public:
  BatchSaveSheetUnavailable() : std::runtime_error("the batch-save sheet is not available") {}
};

// The port is read at the time of the call, so a sheet registered later is still found. The
// exception surfaces where the task is awaited, inside the caller's try.
QCoro::Task<std::optional<BatchSaveDestination>> chooseFromPort(QWidget* context, int count, std::string title) {
  const auto& choose = landmarkShotSavingPort.get().chooseBatchSaveDestination;
  if (!choose) throw BatchSaveSheetUnavailable();
  co_return co_await choose(context, count, std::move(title));
}

QCoro::Task<UserDataItem> storeShot(ShotParent creator, nlohmann::ordered_json plan, std::string title) {
  // saveShot receives no separate title, so it has to travel inside the plan.
  plan["title"] = std::move(title);
  co_return co_await saveShot(std::move(plan), std::move(creator));
}

// A missing scheduler is only logged: by this time the shots are stored and the save must still
// count as done.
QCoro::Task<> remindFromPort(QWidget* context, std::chrono::seconds lead, std::vector<PlanShotDraft> drafts) {
  if (const auto& schedule = landmarkShotSavingPort.get().scheduleShotReminders) {
    co_await schedule(context, lead, std::move(drafts));
  } else {
    platform::logLine("[landmark plans] reminders are not available");
  }
}

}  // namespace

LandmarkShotSaving applicationLandmarkShotSaving() {
  return {.chooseDestination = chooseFromPort,
          .basePlanJson = [](const std::string& title) { return buildPlanJson(newPlanRecord(title), title); },
          .createPlan = storeShot,
          .refreshActivePlanTitle = [] { return refreshActivePlanTitle(); },
          .scheduleReminders = remindFromPort};
}

QCoro::Task<std::set<std::string>> saveServerPlanShots(QWidget* context, std::vector<ServerPlanShotItem> items,
                                                       LandmarkShotSaving saving) {
  const QPointer<QWidget> page(context);
  std::vector<ServerPlanShotItem> unique;
  std::set<std::string> seen;
  for (ServerPlanShotItem& item : items) {
    // key() is read before the item is moved from, and insert reports whether the key is new, so
    // later duplicates fall away.
    if (seen.insert(item.key()).second) unique.push_back(std::move(item));
  }
  std::set<std::string> saved;
  if (unique.empty()) co_return saved;

  const std::string firstName = unique.front().plan.name;
  // Taken once, before the sheet opens, so all shots of the batch build on the same planning
  // state.
  const nlohmann::ordered_json base = saving.basePlanJson(firstName);
  std::optional<BatchSaveDestination> dest;
  try {
    dest = co_await saving.chooseDestination(page.data(), static_cast<int>(unique.size()), firstName);
  } catch (const BatchSaveSheetUnavailable& error) {
    platform::logLine(std::string("[landmark plans] ") + error.what());
    if (page) common::showSnackMessage(page, common::viewMessage(page, "front_page_card_unavailable"));
    co_return saved;
  }
  // Closing the sheet without a choice and losing the page meanwhile both end here with nothing
  // stored.
  if (!dest || !page) co_return saved;

  ShotParent creator = dest->creator;
  std::vector<PlanShotDraft> drafts;
  try {
    for (const ServerPlanShotItem& item : unique) {
      // With the chosen title "Trip" a plan named "Tower" is saved as "Trip · Tower"; with the
      // chosen title "Tower" it stays "Tower".
      const std::string title = dest->title == item.plan.name ? dest->title : dest->title + " · " + item.plan.name;
      // Awaited one at a time, since the stored item tells which parent the next shot goes to.
      // Storing several at once could not pass that on.
      UserDataItem stored = co_await saving.createPlan(creator, serverShotPlanJson(base, item), title);
      // Recorded only after the store has succeeded: if the third of five fails, the answer holds
      // the first two keys and the last two are not tried.
      saved.insert(item.key());
      // The following shots go into the plan the first one went into, also
      // when that plan was made for it.
      if (stored.parentSid) creator = ShotParent{.kind = ShotParentKind::existing, .sid = *stored.parentSid};
      drafts.push_back({title, item.shot.time, stored.sid});
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("Save landmark shots failed: ") + error.what());
  }
  // Runs after a partial or failed batch too. It has its own try so that a failed refresh neither
  // hides the result nor loses the saved keys.
  try {
    co_await saving.refreshActivePlanTitle();
  } catch (const std::exception& error) {
    platform::logLine(std::string("Refresh landmark destination failed: ") + error.what());
  }
  // The loop above goes on without the page; only the message and the reminders need it.
  if (page) {
    const l10n::viviz::Messages texts(*common::appMessagesOf(page));
    const auto count = static_cast<std::int64_t>(saved.size());
    common::showSnackMessage(page, QString::fromStdString(
                                       saved.size() == unique.size()
                                           ? texts.skyBatchSaved(count)
                                           : texts.skyBatchSaveFailed(count, static_cast<std::int64_t>(unique.size()))));
    // Reminders cover the shots actually stored, also after a partial failure. One lead time, the
    // first, serves for all drafts, and the emptiness test guards front().
    if (dest->reminders && !drafts.empty() && !dest->leadTimes.empty()) {
      co_await saving.scheduleReminders(page.data(), dest->leadTimes.front(), std::move(drafts));
    }
  }
  co_return saved;
}

}  // namespace orvane::user_data
