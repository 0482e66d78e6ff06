/*
 * Keeps the active plan in step between the preferences (sid and title), the value published to
 * the app and the item in the user data store. Reading goes from the preferences to the published
 * value; a plan save settles the sid and title, builds the JSON, stores it and only then makes
 * that plan the active one. The shot count is not read from the preferences: it is carried over
 * from the published value or counted from child items. Because the published plan can change
 * while a coroutine waits, refreshActivePlanTitle checks it again before publishing, and setting
 * or clearing the active plan passes a load number.
 */
#include "user_data/plans/working_session.h"

#include <QUrl>
#include <QUrlQuery>
#include <cstdio>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "common/format/value_readers.h"
#include "platform/core/preferences.h"
#include "user_data/items/open_plan_snapshots.h"
#include "user_data/items/user_data_items.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/plan_json.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::string trimmed(std::string_view text) { return std::string(base::trimmedText(text)); }

// Writes compact JSON on one line with the keys in insertion order. The replace handler turns
// invalid UTF-8 into the replacement character; the default handler would throw and stop the save.
std::string planText(const nlohmann::ordered_json& plan) {
  return plan.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json stamped(nlohmann::ordered_json plan) {
  plan["modifiedAt"] = base::DateTime::now().millisecondsSinceEpoch();
  return plan;
}

QCoro::Task<UserDataStore*> store() { return userDataSyncService().getUserDataStore(); }

}  // namespace

std::optional<ActivePlan> readActivePlan() {
  auto& preferences = platform::Preferences::instance();
  auto& notifier = activePlanNotifier();
  const std::string sid = preferences.getString(kActivePlanSidKey).value_or("");
  // A missing sid and an empty stored one read the same, and either clears both published values.
  if (sid.empty()) {
    notifier.setValue(std::nullopt);
    openedShotSid().setValue({});
    return std::nullopt;
  }
  // The opened shot is set before the plan, so code that reacts to the new plan already finds the
  // shot that belongs to it.
  openedShotSid().setValue(preferences.getString(kOpenedShotSidKey).value_or(""));
  const std::optional<ActivePlan>& current = notifier.value();
  // The shot count survives only for the same sid: with 12 shots published for this plan it stays
  // 12, while a different sid starts at 0 until refreshActivePlanTitle counts.
  ActivePlan plan{.sid = sid,
                  .title = preferences.getString(kActivePlanTitleKey).value_or(kUntitledPlanTitle),
                  .shotCount = current && current->sid == sid ? current->shotCount : 0};
  notifier.setValue(plan);
  return plan;
}

std::optional<std::string> readPlanTitle(UserDataStore& store, std::string_view sid) {
  const std::optional<UserDataItem> item = readStoredItem(store, OrvaneUserDataKind::plan, sid);
  if (!item) return std::nullopt;
  if (item->title) {
    // A title of nothing but whitespace counts as missing here, so the JSON is tried next.
    if (std::string title = trimmed(*item->title); !title.empty()) return title;
  }
  const nlohmann::json document = common::decodeJsonObjectOrEmpty(item->data);
  // The is_string test must come before get_ref, which throws on another type; a numeric title
  // therefore reads as none.
  if (const auto found = document.find("title"); found != document.end() && found->is_string()) {
    if (std::string title = trimmed(found->get_ref<const std::string&>()); !title.empty()) return title;
  }
  return std::nullopt;
}

QCoro::Task<> refreshActivePlanTitle() {
  // Taken as a copy, because the published value may be replaced while the store is awaited.
  const std::optional<ActivePlan> published = activePlanNotifier().value();
  if (!published) co_return;
  UserDataStore* db = co_await store();
  const auto shots = static_cast<std::int64_t>(childItemSids(*db, OrvaneUserDataKind::plan, published->sid).size());
  // An item without a usable title keeps the published one, so a missing title never counts as a
  // change.
  const std::string title = readPlanTitle(*db, published->sid).value_or(published->title);
  const std::optional<ActivePlan>& now = activePlanNotifier().value();
  // Another plan became active meanwhile: its own refresh follows.
  if (!now || now->sid != published->sid) co_return;
  if (now->shotCount == shots && now->title == title) co_return;
  // Worked out before setValue, since now is bound to the notifier's value and may already show
  // the new title afterwards.
  const bool titleChanged = now->title != title;
  activePlanNotifier().setValue(ActivePlan{.sid = published->sid, .title = title, .shotCount = shots});
  if (titleChanged) platform::Preferences::instance().setString(kActivePlanTitleKey, title);
}

QCoro::Task<> closeActivePlan() {
  // Taking a new number first makes loads that still hold an earlier one fail their isCurrentLoad
  // check.
  const std::int64_t loadNumber = nextPlanGeneration();
  co_await clearActivePlan(loadNumber);
}

// The sid is fixed, so each autosave goes to the same item, and the active plan is left as it is.
// The record is taken by value so that the coroutine owns it.
QCoro::Task<UserDataItem> saveSessionAutosave(PlanRecord record) {
  const std::string text = planText(buildPlanJson(record, record.title));
  co_return co_await userDataSyncService().savePlanRecord(text, std::string(kSessionAutosaveSid));
}

QCoro::Task<UserDataItem> saveIntoActivePlan(PlanRecord record, std::optional<std::string> sid) {
  const std::optional<ActivePlan> active = readActivePlan();
  // An explicit sid wins over the active plan: with sid A given while B is active, A is written
  // and becomes active. A random sid is used only when there is neither.
  std::string target = sid ? *sid : active ? active->sid : common::randomShortId();
  UserDataStore* db = co_await store();
  // The stored title comes first, so saving does not rename a plan: an item titled "Harbor" stays
  // "Harbor" even if the record says "Sunset".
  std::string title = readPlanTitle(*db, target).value_or("");
  if (title.empty()) title = trimmed(record.title);
  if (title.empty() && active) title = active->title;
  title = titleOrUntitled(title);
  // Stamped once and used for both the stored text and the snapshot, so the two carry the same
  // modifiedAt.
  const nlohmann::ordered_json plan = stamped(buildPlanJson(record, title));
  UserDataItem stored = co_await userDataSyncService().savePlanRecord(planText(plan), target);
  // Runs after the save, so a save that throws leaves the previous active plan in place.
  co_await setActivePlan(target, title, currentPlanGeneration());
  rememberOpenPlanSnapshot(target, title, nlohmann::json(plan), false);
  co_return stored;
}

QCoro::Task<UserDataItem> saveAsNewPlan(PlanRecord record) {
  const std::string title = titleOrUntitled(trimmed(record.title));
  const std::string sid = common::randomShortId();
  const nlohmann::ordered_json plan = stamped(buildPlanJson(record, title));
  UserDataItem stored = co_await userDataSyncService().savePlanRecord(planText(plan), sid);
  co_await setActivePlan(sid, title, currentPlanGeneration());
  rememberOpenPlanSnapshot(sid, title, nlohmann::json(plan), true);
  co_return stored;
}

QCoro::Task<> saveWorkingSession() {
  const std::optional<ActivePlan> active = readActivePlan();
  if (!active) {
    co_await saveSessionAutosave(newPlanRecord(kSessionAutosaveTitle));
    co_return;
  }
  // Passing the sid ties the save to the plan whose title was just used, although
  // saveIntoActivePlan reads the active plan again.
  co_await saveIntoActivePlan(newPlanRecord(active->title), active->sid);
}

std::optional<std::string> planLinkSid(std::string_view uri) {
  const QUrl url(QString::fromUtf8(uri.data(), static_cast<qsizetype>(uri.size())));
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != "orvaneearth" && scheme != "orvane") return std::nullopt;
  if (url.host().toLower() != "plan") return std::nullopt;
  const QString sid = QUrlQuery(url).queryItemValue("sid", QUrl::FullyDecoded);
  if (sid.isEmpty()) return std::nullopt;
  return sid.toStdString();
}

std::function<bool()> isCurrentLoad(std::int64_t loadNumber) {
  // The number is captured by value, so the check can outlive this call; it compares anew each
  // time it is run.
  return [loadNumber] { return isPlanGenerationCurrent(loadNumber); };
}

std::optional<std::string> shotParentSid(const UserDataItem& item) {
  if (item.parentSid) {
    if (std::string column = trimmed(*item.parentSid); !column.empty()) return column;
  }
  // Most plans are top-level: their text need not be decoded.
  if (item.data.find("\"parentSid\"") == std::string::npos) return std::nullopt;
  // The text search also hits a nested key or a quoted value, so the decoded object's own key
  // decides.
  const nlohmann::json document = common::decodeJsonObjectOrEmpty(item.data);
  const auto found = document.find("parentSid");
  if (found == document.end() || !found->is_string()) return std::nullopt;
  std::string parent = trimmed(found->get_ref<const std::string&>());
  if (parent.empty()) return std::nullopt;
  return parent;
}

std::string formatYmdDate(const base::DateTime& time) {
  char text[32];
  // Pads with zeros so that dates of four-digit years sort as text: 7 March 2031 gives
  // "2031-03-07". The cast matches the %lld in the format.
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(time.year()), time.month(), time.day());
  return text;
}

}  // namespace orvane::user_data
