#pragma once

#include <qcoro/qcorotask.h>

#include <stdexcept>
#include <string>

#include "user_data/store/core/user_data_item.h"

class QWidget;

namespace orvane::user_data {

// Exporting a plan as a shared plan document (".ruv": the plan's JSON with
// its pictures embedded and, for a plan with shots, the shots inside it) and
// renaming a plan from its selection sheet.

// A service the export or the rename needs is not there; the text names it.
class PlanExportUnavailable : public std::runtime_error {
 public:
  explicit PlanExportUnavailable(const std::string& service) : std::runtime_error(service + " is not available") {}
};

// The file name extension of shared plan documents.
inline constexpr const char* kPlanDocumentExtension = ".ruv";

// The item to export: for the active plan its current row with the working
// state saved into it (when the plan editor gives one), any other item as it is.
QCoro::Task<UserDataItem> exportSourcePlan(UserDataItem item);

// The document text of a plan item: its shared document with its live shots
// under "plans" (only for a plan that is no shot itself), indented by two
// spaces; the item's raw data when it does not make a shared document.
QCoro::Task<std::string> buildPlanDocumentText(UserDataItem item);

// The file name of an exported plan: the cleaned title (the fallback when
// the title is blank) followed by ".ruv".
std::string planDocumentFileName(const std::string& title, const std::string& fallbackTitle);

// Builds the item's document and hands it to the share sheet as a file
// named after the plan. Stops when `context` is null by the time the item
// is known; failures of the sharing itself are reported by the share action.
QCoro::Task<> exportPlanDocument(const QWidget* context, UserDataItem item);

// Asks for a new name for the plan (starting from its current title); a
// cancelled or blank answer changes nothing. Renames the plan and reloads
// `sheet` when it is still shown.
QCoro::Task<> renamePlanFromSheet(QWidget* sheet, std::string planSid, std::string currentTitle);

}  // namespace orvane::user_data
