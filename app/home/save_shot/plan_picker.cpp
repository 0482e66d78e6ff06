/*
 * Lets the user choose the plan a shot is saved to, in a bottom sheet. choosePlan() pushes the
 * sheet and waits; the picker shows its fixed rows at once and adds the stored plans when the
 * loader answers. A pressed row pops the sheet with its entry as JSON, which choosePlan() turns
 * back into an entry. Rows, the spinner and a stretch share one layout, so the order in which they
 * are inserted matters.
 */
#include "home/save_shot/plan_picker.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/save_shot_controls.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "home/menu/ui/menu_card.h"
#include "home/save_shot/save_sheet_parts.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

// The most plans the picker lists.
constexpr std::int64_t kPlanLimit = 500;

QString shots(const QWidget* context, int count) {
  return common::viewMessage(context, "save_shot_shots", {{"count", std::int64_t{count}}});
}

}  // namespace

// Plans and shots are stored as the same kind of item; a non-empty parent sid marks a shot. A
// missing title becomes an empty one, which showPlans() replaces with the untitled text.
QCoro::Task<std::vector<PlanPickerEntry>> loadPlanSummaries() {
  user_data::UserDataStore* store = co_await user_data::userDataSyncService().getUserDataStore();
  std::vector<PlanPickerEntry> plans;
  for (const user_data::UserDataItem& item :
       user_data::queryUserDataItems(*store, user_data::OrvaneUserDataKind::plan, kPlanLimit)) {
    if (item.parentSid && !item.parentSid->empty()) continue;  // a shot, not a plan
    plans.push_back({.sid = QString::fromStdString(item.sid),
                     .title = QString::fromStdString(item.title.value_or("")).trimmed(),
                     .shotCount = static_cast<int>(user_data::countLiveChildPlans(*store, item.sid))});
  }
  co_return plans;
}

PlanPicker::PlanPicker(std::optional<PlanPickerEntry> currentPlan, int currentPlanShotCount, QString selectedTarget,
                       Loader load, QWidget* parent)
    : QWidget(parent),
      currentPlan_(std::move(currentPlan)),
      currentPlanShotCount_(currentPlanShotCount),
      load_(load ? std::move(load) : Loader(&loadPlanSummaries)),
      selectedTarget_(std::move(selectedTarget)) {
  setObjectName(QStringLiteral("plan_picker"));
}

// At least three rows are counted, so the hint is 312 high before any row exists and 440 with five
// rows.
QSize PlanPicker::sizeHint() const {
  // Room for the head and the rows, so the sheet rises as far as they need.
  return {440, 120 + 64 * static_cast<int>(std::max<std::size_t>(rows_.size(), 3))};
}

void PlanPicker::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown more than once; the flag keeps the layout from being built, and the
  // plans from being loaded, a second time.
  if (started_) return;
  started_ = true;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 14, 18, 18);
  column->setSpacing(12);
  column->addWidget(buildSaveSheetHeader("folder_outlined", common::viewMessage(this, "save_shot_save_to_plan"),
                                         [this] {
                                           if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
                                         },
                                         this));
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  common::useThinScrollBars(scroll);
  auto* card = new MenuCard(scroll);
  list_ = new QVBoxLayout(card);
  list_->setContentsMargins(4, 4, 4, 4);
  list_->setSpacing(0);
  scroll->setWidget(card);
  column->addWidget(scroll, 1);

  // The new folder and the draft have no stored plan behind them, so a marker takes the place of
  // the sid and the caller can tell them apart from real plans.
  addRow("create_new_folder_outlined", common::viewMessage(this, "text_new_folder"),
         common::viewMessage(this, "save_shot_create_open"), {common::newPlanTargetMarker(), {}, 0});
  if (!currentPlan_) {
    addRow("folder_outlined", common::viewMessage(this, "plan_draft_title"),
           common::viewMessage(this, "save_shot_named_from_first"), {common::draftPlanTargetMarker(), {}, 0});
  } else {
    addRow("folder_outlined", currentPlan_->title,
           common::viewMessage(this, "save_shot_current_plan",
                               {{"shots", shots(this, currentPlanShotCount_).toStdString()}}), *currentPlan_);
  }
  // Counted before any loaded plan is added: showPlans() never removes rows below this index.
  fixedRows_ = rows_.size();
  spinner_ = new common::LoadingSpinner(24, 3, platform::ui::Theme::of(this).colors().accent, card);
  list_->addWidget(spinner_, 0, Qt::AlignCenter);
  list_->addStretch(1);

  // The lambda captures nothing and takes the picker and the loader as parameters, because a
  // coroutine copies its parameters into its own frame while captures would die with the lambda.
  // The QPointer turns null if the sheet is closed and the picker destroyed during the load, and
  // the answer is then dropped.
  platform::runDetached([](QPointer<PlanPicker> picker, Loader load) -> QCoro::Task<> {
    std::vector<PlanPickerEntry> plans;
    try {
      plans = co_await load();
    } catch (const std::exception& error) {
      // The picker keeps its spinner: the new plan and the open one stay usable.
      platform::logLine(std::string("[save shot] the plans could not be read: ") + error.what());
      co_return;
    }
    if (picker != nullptr) picker->showPlans(std::move(plans));
  }(this, load_));
}

void PlanPicker::showPlans(std::vector<PlanPickerEntry> plans) {
  loading_ = false;
  // The current plan already has a fixed row, so it is left out here and does not appear twice.
  std::erase_if(plans, [&](const PlanPickerEntry& plan) { return currentPlan_ && plan.sid == currentPlan_->sid; });
  plans_ = std::move(plans);
  if (spinner_ != nullptr) {
    spinner_->deleteLater();
    spinner_ = nullptr;
  }
  // A later answer replaces the rows of an earlier one.
  while (rows_.size() > fixedRows_) {
    // The row goes only when control returns to the event loop, but it leaves rows_ now, so the
    // indexes for the new rows are right.
    rows_.back().first->deleteLater();
    rows_.pop_back();
  }
  for (const PlanPickerEntry& plan : plans_) {
    addRow("folder_outlined", plan.title.isEmpty() ? common::viewMessage(this, "udl_untitled_plan") : plan.title,
           shots(this, plan.shotCount), plan);
  }
  // The size hint grows with the number of rows, so the layout above has to ask for it again.
  updateGeometry();
}

void PlanPicker::addRow(const QString& icon, const QString& title, const QString& subtitle, PlanPickerEntry plan) {
  QWidget* card = list_->parentWidget();
  // The selection is matched by sid, so a marker can be the selected target just as a stored plan
  // can.
  QAbstractButton* row = buildPlanChoiceRow(plan.sid == selectedTarget_, icon.toStdString(), title, subtitle,
                                            [this, plan] { choose(plan); }, card);
  // The rows keep their order above the spinner and the stretch.
  int at = static_cast<int>(rows_.size());
  // The number of rows so far is the index of the next one: with two fixed rows the first plan
  // goes in at 2, ahead of the stretch. The press handler above holds its own copy of the plan, so
  // the entry can be moved into rows_ afterwards.
  list_->insertWidget(at, row);
  rows_.emplace_back(row, std::move(plan));
}

// The choice is also kept in the picker, so it is recorded even when there is no navigator to pop.
void PlanPicker::choose(PlanPickerEntry plan) {
  choice_ = plan;
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop(planSummaryJson(plan));
}

nlohmann::json planSummaryJson(const PlanPickerEntry& plan) {
  return {{"sid", plan.sid.toStdString()}, {"title", plan.title.toStdString()}, {"shotCount", plan.shotCount}};
}

// Only a string sid is required. A missing title reads as empty and a missing shot count as 0,
// while a result that is not an object, such as null, means that no plan was chosen.
std::optional<PlanPickerEntry> planSummaryFromJson(const nlohmann::json& json) {
  if (!json.is_object() || !json.contains("sid") || !json["sid"].is_string()) return std::nullopt;
  return PlanPickerEntry{.sid = QString::fromStdString(json["sid"].get<std::string>()),
                     .title = QString::fromStdString(json.value("title", std::string())),
                     .shotCount = json.value("shotCount", 0)};
}

QCoro::Task<std::optional<PlanPickerEntry>> choosePlan(const QWidget* context, std::optional<PlanPickerEntry> currentPlan,
                                                   int currentPlanShotCount, QString selectedTarget,
                                                   PlanPicker::Loader load) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  // Checked before the picker is created; as this is a coroutine, the exception reaches the caller
  // when the task is awaited.
  if (navigator == nullptr) throw std::logic_error("choosePlan: no navigator above the view");
  platform::ui::BottomSheetRouteOptions options;
  options.maxHeightFraction = 1.0;
  options.showDragHandle = true;
  options.barrierColor = Qt::transparent;
  auto route = std::make_unique<platform::ui::BottomSheetRoute>(
      new PlanPicker(std::move(currentPlan), currentPlanShotCount, std::move(selectedTarget), std::move(load)),
      platform::ui::RouteSettings{.name = kPlanPickerRouteName}, options);
  const nlohmann::json closed = co_await navigator->push(std::move(route));
  co_return planSummaryFromJson(closed);
}

}  // namespace orvane::home
