#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "user_data/plans/active_plan.h"
#include "user_data/plans/plan_document_import.h"
#include "user_data/plans/plan_folder_listing.h"

class QLabel;
class QVBoxLayout;

namespace orvane::user_data {

// What the destination sheet reads when it opens: the active plan folder and
// the plan folders of the library. A failure of either is logged and reads
// as none, so that a new folder can still be chosen.
struct PlanImportDestinationSources {
  std::function<QCoro::Task<std::optional<ActivePlan>>()> activePlan;
  std::function<QCoro::Task<std::vector<PlanFolderEntry>>()> planFolders;
};

// The plan records' active plan and listPlanFolders.
PlanImportDestinationSources planImportDestinationSources();

// Asks where imported plans go: a new folder with the proposed title, the
// active plan folder ("Current folder") or one of the other plan folders;
// with a switch for the document's markers when it holds any. A choice pops
// the sheet's route with the choice's JSON (readPlanImportChoice).
class PlanImportDestinationSheet : public QWidget {
 public:
  // Texts and colours come from `context` (the view the sheet opens over).
  PlanImportDestinationSheet(const QWidget* context, std::string proposedTitle, int markerCount, int planCount,
                             PlanImportDestinationSources sources, QWidget* parent = nullptr);

  bool loading() const { return loading_; }
  bool importMarkers() const { return importMarkers_; }
  void setImportMarkers(bool on);
  // The choice a tap on the row would answer; rows are named
  // "planImportNewFolder", "planImportCurrentFolder" and "planImportFolder_<sid>".
  PlanImportChoice choiceFor(PlanImportDestination destination) const;

 private:
  QCoro::Task<> load();
  void showChoices(std::optional<ActivePlan> active, std::vector<PlanFolderEntry> folders);
  QWidget* choiceRow(const char* icon, const QString& title, const QString& subtitle, const QString& name,
                     PlanImportDestination destination);
  void choose(PlanImportDestination destination);
  // The view whose texts and colours the sheet takes: the context while it
  // lasts, else the sheet itself (inside its route by then).
  const QWidget* view() const { return context_ ? context_.data() : this; }

  std::string proposedTitle_;
  int markerCount_;
  PlanImportDestinationSources sources_;
  bool loading_ = true;
  bool importMarkers_ = true;
  QPointer<const QWidget> context_;
  QVBoxLayout* choices_ = nullptr;
  QWidget* scroller_ = nullptr;
  QWidget* progress_ = nullptr;
};

// The JSON a choice pops the sheet with, and its reading (none for anything
// that is no choice, as a dismissed sheet gives).
nlohmann::json planImportChoiceJson(const PlanImportChoice& choice);
std::optional<PlanImportChoice> readPlanImportChoice(const nlohmann::json& answer);

// Opens the sheet over `context` (route "user_data.plan_import_destination"),
// at most 70 % of the window high, and answers the choice, none when it was
// dismissed.
QCoro::Task<std::optional<PlanImportChoice>> showPlanImportDestination(
    const QWidget* context, int markerCount, std::string documentName, int planCount = 0,
    PlanImportDestinationSources sources = planImportDestinationSources());

}  // namespace orvane::user_data
