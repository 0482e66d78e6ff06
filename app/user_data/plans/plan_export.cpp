/*
 * Builds the shared document of a plan, offers it as a file, and renames plans through a dialog.
 * An export runs exportSourcePlan, buildPlanDocumentText and planDocumentFileName in turn and
 * hands the result to the share sheet. The surrounding services come through ports whose functions
 * may be unset: those an action cannot do without raise PlanExportUnavailable, others are skipped.
 * Widgets are held in QPointers, as they may be destroyed while a coroutine waits.
 */
#include "user_data/plans/plan_export.h"

#include <QPointer>
#include <QWidget>
#include <vector>

#include "base/text_trim.h"
#include "common/format/file_names.h"
#include "common/l10n/message_lookup.h"
#include "user_data/plans/core/plan_shot_document.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/ports.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

// The port's function is copied into this coroutine, so it outlives the wait even when the port is
// filled anew meanwhile.
QCoro::Task<nlohmann::ordered_json> sharedDocumentOf(std::string planText) {
  const auto shared = planExportPort.get().sharedPlanDocument;
  if (!shared) throw PlanExportUnavailable("Sharing plan documents");
  co_return co_await shared(std::move(planText));
}

}  // namespace

QCoro::Task<UserDataItem> exportSourcePlan(UserDataItem item) {
  // Copies: the port may be filled anew while the row is awaited.
  const auto reference = planOpeningPort.get().activePlanReference;
  const auto activeRow = planExportPort.get().activePlanRow;
  // Without both functions the active plan cannot be recognised or its row fetched, so the item
  // goes out as it was passed.
  if (!reference || !activeRow) co_return item;
  const auto active = reference();
  if (!active || active->first != item.sid) co_return item;
  std::optional<UserDataItem> current = co_await activeRow();
  // The editor may have no row to give; the passed item then serves as the fallback.
  co_return current ? std::move(*current) : std::move(item);
}

QCoro::Task<std::string> buildPlanDocumentText(UserDataItem item) {
  auto sharing = sharedDocumentOf(item.data);
  nlohmann::ordered_json document = co_await std::move(sharing);
  std::vector<SharedShotDocument> shots;
  // Shots are gathered only for a plan without a parent whose shared document is a non-empty
  // object. Otherwise `shots` stays empty, and planDocumentText still receives the raw data for
  // its fallback.
  if (planParentSid(item).empty() && document.is_object() && !document.empty()) {
    UserDataStore* store = co_await userDataSyncService().getUserDataStore();
    for (const PlanSummary& shot : listPlanShots(*store, item.sid)) {
      if (shot.item.deleted) continue;
      auto shotSharing = sharedDocumentOf(shot.item.data);
      // Awaited one after another, so the shots keep the order listPlanShots gave them. An
      // exception from one of them ends the whole export.
      nlohmann::ordered_json shotDocument = co_await std::move(shotSharing);
      shots.push_back({.document = std::move(shotDocument), .title = shot.title, .priority = shot.priority});
    }
  }
  co_return planDocumentText(std::move(document), shots, item.data);
}

// The title is trimmed before the blank test, so " Ridge " counts as "Ridge" and "  " takes the
// fallback. The extension is added after the cleaning, which therefore never sees it.
std::string planDocumentFileName(const std::string& title, const std::string& fallbackTitle) {
  const std::string_view trimmed = base::trimmedText(title);
  const std::string name = trimmed.empty() ? fallbackTitle : std::string(trimmed);
  return common::safeFileName(QString::fromStdString(name)).toStdString() + kPlanDocumentExtension;
}

QCoro::Task<> exportPlanDocument(const QWidget* context, UserDataItem item) {
  const QPointer<const QWidget> view(context);
  auto choosing = exportSourcePlan(std::move(item));
  const UserDataItem source = co_await std::move(choosing);
  // The QPointer turns null when the widget is destroyed during the wait; there is then nothing
  // left to show a share sheet on.
  if (!view) co_return;
  auto building = buildPlanDocumentText(source);
  std::string text = co_await std::move(building);
  const PlanExportPort port = planExportPort.get();
  const std::string fallback = port.activePlanTitle ? port.activePlanTitle() : std::string();
  std::string fileName = planDocumentFileName(source.title.value_or(""), fallback);
  const auto share = planShareSheetPort.get().shareTextFile;
  if (!share) throw PlanExportUnavailable("Sharing files");
  auto sharing = share(view, std::move(text), std::move(fileName));
  co_await std::move(sharing);
}

QCoro::Task<> renamePlanFromSheet(QWidget* sheet, std::string planSid, std::string currentTitle) {
  const QPointer<QWidget> view(sheet);
  const PlanExportPort port = planExportPort.get();
  // Both functions are checked before the dialog opens, so nobody types a name that could not be
  // saved.
  if (!port.askText) throw PlanExportUnavailable("Asking for a plan name");
  if (!port.renamePlan) throw PlanExportUnavailable("Renaming plans");
  const auto messages = common::appMessagesOf(sheet);
  auto asking = port.askText(sheet, std::move(currentTitle), messages->message("shot_rename_title"),
                             messages->message("shot_rename_hint"));
  const std::optional<std::string> answer = co_await std::move(asking);
  // No answer means the dialog was cancelled; a blank one is dropped below, after trimming.
  if (!answer) co_return;
  const std::string name(base::trimmedText(*answer));
  if (name.empty()) co_return;
  auto renaming = port.renamePlan(std::move(planSid), name);
  co_await std::move(renaming);
  // The rename stands even if the sheet was closed or hidden meanwhile; only the reload is
  // skipped.
  if (view && view->isVisible() && port.reloadPlanSheet) port.reloadPlanSheet(view);
}

}  // namespace orvane::user_data
