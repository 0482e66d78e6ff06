/*
 * Saves the current planning state as a shot, a plan record that carries the sid of its parent
 * plan. saveCurrentPlanAction and saveShotIntoPlan build the record through the plan records port;
 * saveShot then finds or creates the parent and stores the record under a new id, while
 * storeShotUnderParent replaces a stored shot under the id it has. Saving a shot can change which
 * plan is active, so the session is committed, or the earlier active plan read, before the record
 * is stored. Writes go through the sync service's savePlanRecord, and the parent is stamped after
 * its shot is saved.
 */
#include "user_data/plans/plan_saving_actions.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/date_time.h"
#include "base/text_trim.h"
#include "common/format/value_readers.h"
#include "platform/core/log.h"
#include "user_data/plans/core/plan_document.h"
#include "user_data/plans/core/plan_shot_document.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/reminders/plan_reminder_rescheduling.h"
#include "user_data/plans/ports.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::int64_t nowMs() { return base::DateTime::now().millisecondsSinceEpoch(); }

template <typename Json>
std::string jsonText(const Json& document) {
  // The replace handler turns invalid UTF-8 into the replacement character; the default handler
  // would throw and the save would be lost over one bad byte in a title.
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The trimmed text of a string member, empty otherwise.
template <typename Json>
std::string trimmedMember(const Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  return it != object.end() ? common::trimmedTextOrNull(*it).value_or("") : std::string();
}

// The match is exact: "Active" or " active" gives none, and readSavePlanAnswer then rejects the
// whole answer.
std::optional<ShotParentKind> targetMode(const std::string& text) {
  if (text == "active") return ShotParentKind::active;
  if (text == "newPlan") return ShotParentKind::newPlan;
  if (text == "existing") return ShotParentKind::existing;
  return std::nullopt;
}

// The members are copied before they are awaited: the port may be filled
// anew meanwhile.
const PlanRecordsPort& records() { return planRecordsPort.get(); }

QCoro::Task<std::optional<ActivePlan>> readActivePlanIfAny() {
  const auto read = records().readActivePlan;
  // An unset reader counts as having no active plan, whereas the functions below throw when theirs
  // is unset.
  if (!read) co_return std::nullopt;
  co_return co_await read();
}

QCoro::Task<> commitSessionToActivePlan() {
  const auto commit = records().saveCurrentViewToPlan;
  if (!commit) throw PlanServiceUnavailable("Saving the working session");
  co_await commit();
}

nlohmann::ordered_json newPlanRecord(std::string title, int priority, std::string description) {
  // A reference is enough here: the builder is called at once, with no await in which the port
  // could be filled anew.
  const auto& build = records().newPlanRecord;
  if (!build) throw PlanServiceUnavailable("Building plan records");
  return build(std::move(title), priority, std::move(description));
}

QCoro::Task<> makeActivePlan(std::string sid, std::string title) {
  const auto set = user_data::planOpeningPort.get().setActivePlan;
  if (!set) throw PlanServiceUnavailable("Choosing the active plan");
  // The generation is read at the moment of the call, after whatever the caller has awaited
  // before.
  auto activation = set(std::move(sid), std::move(title), user_data::currentPlanGeneration());
  co_await std::move(activation);
}

// Saves the record as a plan without a parent under a new id; answers its sid.
QCoro::Task<std::string> saveRootPlan(nlohmann::ordered_json record, std::string title) {
  // Erasing by key throws on JSON that is not an object, so anything else starts as an empty
  // object.
  if (!record.is_object()) record = nlohmann::ordered_json::object();
  record.erase("parentSid");
  // The plan made for a shot carries neither the shot's priority nor a time that follows now.
  record.erase("priority");
  if (const auto ephemeris = record.find("ephemeris"); ephemeris != record.end() && ephemeris->is_object()) {
    (*ephemeris)["autoUpdateTime"] = false;
  }
  record["title"] = title;
  // Milliseconds here, while the plan sheet's edits in plan_shot_edits.cpp write the same member
  // in seconds.
  record["modifiedAt"] = nowMs();
  std::string sid = common::randomShortId();
  auto save = user_data::userDataSyncService().savePlanRecord(jsonText(record), sid);
  co_await std::move(save);
  co_return sid;
}

// An undo or redo step of a stored shot: its document text saved again.
QCoro::Task<> saveShotText(std::string sid, std::string text) {
  auto save = user_data::userDataSyncService().savePlanRecord(std::move(text), std::move(sid));
  co_await std::move(save);
}

void logFailure(const char* what, const std::exception& error) {
  platform::logLine(std::string("[plan] ") + what + ": " + error.what());
}

}  // namespace

std::optional<SavePlanAnswer> readSavePlanAnswer(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto target = answer.find("target");
  if (target == answer.end() || !target->is_object()) return std::nullopt;
  const auto mode = target->find("mode");
  if (mode == target->end() || !mode->is_string()) return std::nullopt;
  const std::optional<ShotParentKind> parsedMode = targetMode(mode->get<std::string>());
  if (!parsedMode) return std::nullopt;
  SavePlanAnswer result;
  result.target.kind = *parsedMode;
  result.target.sid = trimmedMember(*target, "sid");
  // A blank title leaves the target's title unset, so that saveShot falls back to the shot's title
  // for a new plan, or to the stored title for an existing one.
  if (std::string title = trimmedMember(*target, "title"); !title.empty()) result.target.title = std::move(title);
  if (result.target.kind == ShotParentKind::existing && result.target.sid.empty()) return std::nullopt;
  if (const auto title = answer.find("title"); title != answer.end() && title->is_string()) {
    // Kept as typed, without trimming; saveShot trims it from the record when it works out the
    // shot's title.
    result.title = title->get<std::string>();
  }
  if (const auto priority = answer.find("priority"); priority != answer.end() && priority->is_number()) {
    const double value = priority->get<double>();
    // Truncated and clamped as a double before the cast, since casting a double beyond int's range
    // is undefined: 2.9 gives 2, 7 gives 3, -1 gives 0. Infinity and NaN give 0.
    result.priority = std::isfinite(value) ? static_cast<int>(std::clamp(std::trunc(value), 0.0, 3.0)) : 0;
  }
  return result;
}

QCoro::Task<std::optional<std::string>> saveCurrentPlanAction(const QWidget* context, SavePlanAnswer answer,
                                                              QCoro::Task<std::string> pendingDescription) {
  const QPointer<const QWidget> view(context);
  // The view is tested only here, before the first await. Once begun, the save runs to its end
  // even if the view closes meanwhile.
  if (!view) co_return std::nullopt;
  const bool intoActive = answer.target.kind == ShotParentKind::active;
  std::optional<ActivePlan> previous;
  if (intoActive) {
    co_await commitSessionToActivePlan();
  } else {
    // Read before saveShot, which makes an existing target the active plan; read afterwards, this
    // would name the new plan and the earlier one's unsaved state would not be written back.
    previous = co_await readActivePlanIfAny();
  }
  const std::string description = co_await std::move(pendingDescription);
  nlohmann::ordered_json record = newPlanRecord(answer.title, answer.priority, description);
  auto saving = saveShot(std::move(record), answer.target);
  const user_data::UserDataItem saved = co_await std::move(saving);
  // In active mode the session was committed to its own plan above, so there is nothing to write
  // back and no other plan to open.
  if (!intoActive) {
    if (previous) {
      // Runs before the shot is opened, while the session can still hold the earlier plan's
      // unsaved document.
      auto writeBack = writeBackActivePlan(previous->sid);
      co_await std::move(writeBack);
    }
    user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
    auto opening = user_data::openSavedPlan(*store, saved, user_data::usualPlanningTimeSetter());
    co_await std::move(opening);
  }
  if (const auto& refresh = records().refreshActivePlanTitle) refresh();
  co_return std::as_const(saved.sid);
}

QCoro::Task<user_data::UserDataItem> saveShot(nlohmann::ordered_json record, ShotParent target) {
  if (!record.is_object()) record = nlohmann::ordered_json::object();
  // Taken before the record is copied or moved below; it names the shot and, where no better title
  // is known, the parent plan too.
  const std::string shotTitle = user_data::titleOrUntitled(trimmedMember(record, "title"));
  std::string parentSid;
  switch (target.kind) {
    case ShotParentKind::active: {
      if (const std::optional<ActivePlan> active = co_await readActivePlanIfAny()) {
        parentSid = active->sid;
      } else {
        // Without an active plan the first save stores two records: a shot "Dawn" yields a plan
        // "Dawn" and the shot inside it. The record is passed as a copy because the shot below
        // still needs it.
        auto creation = saveRootPlan(record, shotTitle);
        parentSid = co_await std::move(creation);
        auto activation = makeActivePlan(parentSid, shotTitle);
        co_await std::move(activation);
      }
      break;
    }
    // The new plan is not made active here; saveCurrentPlanAction opens the saved shot afterwards.
    case ShotParentKind::newPlan: {
      std::string title = user_data::titleOrUntitled(target.title.value_or(shotTitle));
      auto creation = saveRootPlan(record, title);
      parentSid = co_await std::move(creation);
      break;
    }
    case ShotParentKind::existing: {
      parentSid = target.sid;
      std::string title(base::trimmedText(target.title.value_or("")));
      // The panel may know only the sid, but makeActivePlan needs a title as well, so the stored
      // one is looked up.
      if (title.empty()) {
        user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
        title = user_data::titleOrUntitled(user_data::planTitleBySid(*store, parentSid));
      }
      auto activation = makeActivePlan(parentSid, std::move(title));
      co_await std::move(activation);
      break;
    }
  }

  // The parent's sid is settled in every case by now, and this is the record's last use, so it can
  // be moved.
  const nlohmann::ordered_json shot = user_data::shotDocument(std::move(record), shotTitle, parentSid, nowMs());
  auto& service = user_data::userDataSyncService();
  auto save = service.savePlanRecord(jsonText(shot), common::randomShortId());
  user_data::UserDataItem saved = co_await std::move(save);
  try {
    auto touch = user_data::touchParentPlan(service, parentSid);
    co_await std::move(touch);
  } catch (const std::exception& error) {
    // Only the lists' order depends on the stamp; the shot itself is saved.
    logFailure("parent stamp failed", error);
  }
  // The report is optional and comes after the save. A failure in it is logged and not passed on,
  // so the caller still receives the stored shot.
  if (const auto report = records().reportPlanHotspot) {
    try {
      auto reporting = report(nlohmann::json(shot));
      co_await std::move(reporting);
    } catch (const std::exception& error) {
      logFailure("PlanHotspot save failed", error);
    }
  }
  co_return saved;
}

QCoro::Task<> writeBackActivePlan(std::string planSid) {
  const PlanRecordsPort port = records();
  if (!port.unsavedPlanDocument) co_return;
  // The document and the edited title are both taken before the first await, so they describe the
  // same moment of the session.
  std::optional<nlohmann::json> document = port.unsavedPlanDocument(planSid);
  if (!document) co_return;
  if (!document->is_object()) *document = nlohmann::json::object();
  std::string title(base::trimmedText(port.editedPlanTitle ? port.editedPlanTitle(planSid).value_or("") : ""));
  // The title is the edited one if it is not blank, else the document's own, else the untitled
  // name.
  if (title.empty()) title = user_data::titleOrUntitled(trimmedMember(*document, "title"));
  (*document)["title"] = title;
  auto& service = user_data::userDataSyncService();
  user_data::UserDataStore* store = co_await service.getUserDataStore();
  const std::optional<user_data::UserDataItem> stored = user_data::loadPlanRow(*store, planSid);
  // A plan without a stored row has no time to keep, so the save is given none.
  const std::optional<std::int64_t> keptTime =
      stored ? std::optional<std::int64_t>(stored->localUpdatedAt) : std::nullopt;
  auto save = service.savePlanRecord(jsonText(*document), std::move(planSid), keptTime);
  co_await std::move(save);
}

QCoro::Task<> saveShotIntoPlan(const QWidget* context, user_data::UserDataItem shot,
                               QCoro::Task<std::string> pendingDescription) {
  const QPointer<const QWidget> view(context);
  if (!view) co_return;
  co_await commitSessionToActivePlan();
  // Copied into a string at once, because value_or returns a temporary that ends with this
  // statement.
  std::string title(base::trimmedText(shot.title.value_or("")));
  if (title.empty()) {
    const auto& defaultTitle = homePlanShellPort.get().defaultShotTitle;
    if (defaultTitle) title = defaultTitle();
  }
  const std::string description = co_await std::move(pendingDescription);
  // Priority 0 is no choice of the user here: storeShotUnderParent passes on the priority of the
  // stored shot. Only the shot's sid goes along, so the parent and title come from the store and
  // not from the caller's copy.
  nlohmann::ordered_json record = newPlanRecord(title, 0, description);
  auto storing = storeShotUnderParent(std::move(record), shot.sid);
  co_await std::move(storing);
}

QCoro::Task<> storeShotUnderParent(nlohmann::ordered_json record, std::string shotSid) {
  auto& service = user_data::userDataSyncService();
  user_data::UserDataStore* store = co_await service.getUserDataStore();
  // This row supplies the parent, title and priority to keep, and its data is the undo text, so it
  // has to be loaded before the save below replaces it.
  const std::optional<user_data::UserDataItem> row = user_data::loadPlanRow(*store, shotSid);
  if (!row) co_return;
  const nlohmann::json previous = common::decodeJsonObjectOrEmpty(row->data);
  const std::string parentSid = user_data::planParentSid(*row);
  if (parentSid.empty()) co_return;

  std::string title = trimmedMember(previous, "title");
  // The document's title wins over the row's column, which is used only when the document has none
  // or a blank one.
  if (title.empty()) title = user_data::titleOrUntitled(row->title.value_or(""));
  const nlohmann::ordered_json next = user_data::shotDocumentKeepingPriority(std::move(record), title, parentSid, nowMs(),
                                                                     user_data::readPriority(previous));
  std::string nextText = jsonText(next);
  // Saving under the same sid replaces the shot. The text is passed as a copy because the redo
  // step below needs it too.
  auto save = service.savePlanRecord(nextText, shotSid);
  co_await std::move(save);

  // A shot without a plan time keeps its reminders where they are.
  if (const std::optional<std::int64_t> planTime = user_data::readPlanDocument(nlohmann::json(next)).currentTime) {
    auto moving = user_data::reschedulePlanReminders(shotSid, base::DateTime::fromMillisecondsSinceEpoch(*planTime));
    co_await std::move(moving);
  }
  auto touch = user_data::touchParentPlan(service, parentSid);
  co_await std::move(touch);

  // Registered last, so a save, reminder move or parent stamp that throws leaves no step behind.
  if (const auto& registerStep = planShotListPort.get().recordShotEdit) {
    // The steps run after this coroutine has ended, so they own their sid and text. Each call
    // passes copies to saveShotText, which lets a step run repeatedly. The first step restores the
    // text from before the save, the second the text just saved.
    const auto restore = [sid = shotSid](std::string text) {
      return [sid, text = std::move(text)] { return saveShotText(sid, text); };
    };
    registerStep(restore(row->data), restore(std::move(nextText)));
  }
}

}  // namespace orvane::user_data
