/*
 * Runs the desktop export as one coroutine: ask for a name, make a plan record, build its document
 * and share it. The needed port functions are fetched before the first wait, and the widget is
 * checked after each wait that comes before another use of it.
 */
#include "user_data/plans/plan_file_export.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "base/text_trim.h"
#include "common/format/file_names.h"
#include "user_data/plans/active_plan.h"
#include "user_data/plans/core/shared_plan_document.h"
#include "user_data/plans/plan_export.h"
#include "user_data/plans/ports.h"
#include "user_data/plans/shared_plan_document_writer.h"

namespace orvane::user_data {

QCoro::Task<> exportPlanFileOnDesktop(const QWidget* context) {
  const QPointer<const QWidget> view(context);
  const PlanShareSheetPort port = planShareSheetPort.get();
  const auto newPlanRecord = planRecordsPort.get().newPlanRecord;
  // All three services are checked before the dialog opens, so a missing one shows up before the
  // user has typed anything.
  if (!newPlanRecord) throw PlanExportUnavailable("Saving plan records");
  if (!port.askFileName) throw PlanExportUnavailable("Asking for a file name");
  if (!port.shareTextFile) throw PlanExportUnavailable("Sharing files");
  auto asking = port.askFileName(context, activePlanTitle(), kSharedPlanDocumentExtension);
  const std::optional<std::string> answer = co_await std::move(asking);
  // Besides a cancelled dialog, this stops when the widget was destroyed while the question was
  // open.
  if (!answer || !view) co_return;
  const std::string name(base::trimmedText(*answer));
  // The record captures the working state at the moment of the export.
  const nlohmann::ordered_json plan = newPlanRecord(name, 0, "");  // keeps the plan's key order
  auto building = sharedPlanDocumentText(plan.dump());
  std::string text = co_await std::move(building);
  if (!view) co_return;
  // The extension follows the cleaned name, so cleaning cannot alter it.
  std::string fileName = common::safeFileName(QString::fromStdString(name)).toStdString() + kSharedPlanDocumentExtension;
  auto sharing = port.shareTextFile(view, std::move(text), std::move(fileName));
  co_await std::move(sharing);
}

}  // namespace orvane::user_data
