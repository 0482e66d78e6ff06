#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace orvane::home {

// A plan as the save-shot dialog offers it: its id (or one of the two
// sentinels of save_shot_controls.h for plans that do not exist yet), its
// title and how many shots it holds.
struct PlanPickerEntry {
  QString sid;
  QString title;
  int shotCount = 0;
  bool operator==(const PlanPickerEntry&) const = default;
};

inline constexpr const char* kPlanPickerRouteName = "PlanPicker";

// A plan as the picker answers it through its route, and back; none for
// anything that is not such an answer.
nlohmann::json planSummaryJson(const PlanPickerEntry& plan);
std::optional<PlanPickerEntry> planSummaryFromJson(const nlohmann::json& json);

// The stored plans (the folders that hold shots), newest change first, each
// with its number of live shots. Throws the store's error when it cannot be read.
QCoro::Task<std::vector<PlanPickerEntry>> loadPlanSummaries();

// The second sheet of the save-shot dialog: a new plan, the draft or the
// open plan, then the stored plans (without the open one) once they are
// loaded; the selected target is marked. A tap answers that row's plan.
class PlanPicker : public QWidget {
 public:
  using Loader = std::function<QCoro::Task<std::vector<PlanPickerEntry>>()>;

  // `load` reads the stored plans (loadPlanSummaries unless told).
  PlanPicker(std::optional<PlanPickerEntry> currentPlan, int currentPlanShotCount, QString selectedTarget,
             Loader load = {}, QWidget* parent = nullptr);

  bool loading() const { return loading_; }
  const std::vector<PlanPickerEntry>& plans() const { return plans_; }
  // The rows shown, in order, with the plan each answers.
  const std::vector<std::pair<QWidget*, PlanPickerEntry>>& rows() const { return rows_; }
  // The plan the picker closed with (set just before it closes).
  const std::optional<PlanPickerEntry>& choice() const { return choice_; }

  // Shows the stored plans (the open plan left out) in place of the spinner.
  void showPlans(std::vector<PlanPickerEntry> plans);
  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void addRow(const QString& icon, const QString& title, const QString& subtitle, PlanPickerEntry plan);
  void choose(PlanPickerEntry plan);

  std::optional<PlanPickerEntry> currentPlan_;
  int currentPlanShotCount_;
  Loader load_;
  QString selectedTarget_;
  bool loading_ = true;
  bool started_ = false;
  std::vector<PlanPickerEntry> plans_;
  std::vector<std::pair<QWidget*, PlanPickerEntry>> rows_;
  std::size_t fixedRows_ = 0;  // the new plan and the draft or open plan
  std::optional<PlanPickerEntry> choice_;
  QVBoxLayout* list_ = nullptr;
  QWidget* spinner_ = nullptr;
};

// Shows the picker as a sheet over `context` and answers the chosen plan,
// or none when it is closed otherwise.
QCoro::Task<std::optional<PlanPickerEntry>> choosePlan(const QWidget* context, std::optional<PlanPickerEntry> currentPlan,
                                                   int currentPlanShotCount, QString selectedTarget,
                                                   PlanPicker::Loader load = {});

}  // namespace orvane::home
