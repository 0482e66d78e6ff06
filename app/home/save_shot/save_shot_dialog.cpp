/*
 * Asks how a shot should be saved and hands the answer back to a waiting coroutine. askSaveShot
 * pushes the dialog as a bottom sheet and shares one optional answer with it; save() fills that
 * optional and pops the sheet, while other ways of closing leave it empty. The user's choices
 * gather in state_, which the fields, the plan picker and the priority pills write to. The widgets
 * are built at the first show, and the parts that depend on the target plan or on the suggestions
 * are rebuilt when these change. Place names arrive later from a detached task.
 */
#include "home/save_shot/save_shot_dialog.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/fitted_label.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "home/menu/ui/menu_glyph.h"
#include "home/save_shot/save_sheet_parts.h"
#include "home/shot_calendar/ui/shot_reminder_row.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/plan_saving/save_plan_panel_data.h"

namespace orvane::home {
namespace {

using platform::ui::ThemeColors;

constexpr double kSheetHeightFraction = 0.82;
constexpr const char* kSaveShotRouteName = "SaveShotDialog";

// An outlined pill in the suggestion's colour with its icon and text.
class SuggestionChip : public QAbstractButton {
 public:
  SuggestionChip(SaveShotSuggestion suggestion, QWidget* parent)
      : QAbstractButton(parent), suggestion_(std::move(suggestion)) {
    setText(suggestion_.text);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(32);
    platform::ui::Theme::repaintOnChange(this);
  }
  // The text starts at 32 and keeps 10 free on the right, so 42 go to the icon and margins and 2
  // are spare against clipping. A text 60.3 wide asks for 61 + 44 = 105. A change to the offsets
  // in paintEvent has to be matched here.
  QSize sizeHint() const override {
    const QFontMetricsF metrics(platform::ui::Theme::of(this).font(0.88, 500));
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 44, 32};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    const QColor colour = suggestion_.colour.value_or(theme.colors().accent);
    QColor fill = colour;
    fill.setAlphaF(isDown() ? 0.22 : 0.1);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(fill);
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps its outer edge
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QRectF icon(10, (height() - 16) / 2.0, 16, 16);
    if (suggestion_.iconBuilder) {
      // The builder draws in a 16 by 16 box at the origin, hence the translation. Saving and
      // restoring keeps its painter changes away from the text drawn below.
      painter.save();
      painter.translate(icon.topLeft());
      suggestion_.iconBuilder(painter, colour, 16);
      painter.restore();
    } else if (!suggestion_.icon.empty()) {
      platform::ui::paintMaterialIcon(painter, icon, suggestion_.icon, colour, 16);
    }
    painter.setPen(theme.colors().text);
    painter.setFont(theme.font(0.88, 500));
    painter.drawText(QRectF(32, 0, width() - 42, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
  }

 private:
  SaveShotSuggestion suggestion_;
};

// One of the four priorities as a selectable pill.
class PriorityChoice : public QAbstractButton {
 public:
  PriorityChoice(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(30);
    // The pills expand to share the row's width, so the 60 of sizeHint is only a starting wish and
    // long labels are elided when painted.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    platform::ui::Theme::repaintOnChange(this);
  }
  QSize sizeHint() const override { return {60, 30}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    const auto& colours = theme.colors();
    painter.setPen(QPen(isChecked() ? colours.accent : colours.border, 1));
    painter.setBrush(isChecked() ? colours.accentSoft : colours.surface);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, 15, 15);
    painter.setPen(isChecked() ? colours.accent : colours.dimText);
    QFont font = theme.font(0.78, 600);
    painter.setFont(font);
    // The 12 taken off the width are the 6 on each side by which the text box is inset; both must
    // change together.
    painter.drawText(box.adjusted(6, 0, -6, 0), Qt::AlignCenter,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, box.width() - 12));
  }
};

QWidget* hint(QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  layout->addWidget(new MenuGlyph("auto_awesome", {}, 14, row, &ThemeColors::dimText));
  layout->addWidget(new common::FittedLabel(common::viewMessage(parent, "save_shot_tap_to_add"), 0.78, 400,
                                    &ThemeColors::dimText, row),
                    1);
  return row;
}

}  // namespace

// Only fills state_ from the inputs and creates no child widgets, so the field, tile and row
// pointers stay null until the first show. The target starts as the open plan when there is one
// and as the draft otherwise.
SaveShotDialog::SaveShotDialog(SaveShotDialogInputs inputs,
                               std::shared_ptr<std::optional<common::ShotSaveRequest>> answer, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), answer_(std::move(answer)) {
  setObjectName(QStringLiteral("save_shot_dialog"));
  state_.shotCount = inputs_.selectedCount;
  if (inputs_.currentPlan) state_.currentPlan = {inputs_.currentPlan->sid, inputs_.currentPlan->title};
  state_.currentPlanShotCount = inputs_.currentPlanShotCount;
  state_.nameText = inputs_.initialName.value_or(QString());
  state_.selectedTarget = inputs_.currentPlan ? inputs_.currentPlan->sid : common::draftPlanTargetMarker();
  state_.reminderMinutes = 60;
}

// Building waits for the first show because askSaveShot constructs the dialog without a parent,
// while its texts are looked up through the widget itself. built_ keeps a later show from adding a
// second layout. The default plan name must be set before build(), which puts it into the field,
// and place names are requested after it because their arrival refills the chip row.
void SaveShotDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (built_) return;
  built_ = true;
  defaultNewPlanName_ = defaultNewPlanName(this);
  state_.newPlanNameText = defaultNewPlanName_;
  build();
  if (inputs_.selectedCount == 0) loadLocationSuggestions();
}

// Lays out the sheet from top to bottom in one vertically scrolling column. The callbacks given to
// the fields write straight into state_, so state() follows the user's edits.
void SaveShotDialog::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  common::useThinScrollBars(scroll);
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(18, 10, 18, 18);
  column->setSpacing(10);
  scroll->setWidget(content);

  const QString title = inputs_.selectedCount == 0
                            ? common::viewMessage(this, "pe_save_plan")
                            : common::viewMessage(this, "sky_save_selected",
                                                  {{"count", std::int64_t{inputs_.selectedCount}}});
  column->addWidget(buildSaveSheetHeader("save_outlined", title,
                                         [this] {
                                           // Popping without touching answer_ leaves it empty,
                                           // which askSaveShot returns as no choice.
                                           if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
                                         },
                                         content));

  nameField_ = common::buildShotNameField(
      state_.nameText, [this](const QString& text) { state_.nameText = text; }, [this] { save(false); }, content);
  column->addWidget(nameField_);

  // The hint and the chips share one block, so that refreshSuggestions can hide both at once.
  suggestionBlock_ = new QWidget(content);
  auto* suggestionColumn = new QVBoxLayout(suggestionBlock_);
  suggestionColumn->setContentsMargins(0, 0, 0, 0);
  suggestionColumn->setSpacing(6);
  suggestionColumn->addWidget(hint(suggestionBlock_));
  auto* chipScroll = new QScrollArea(suggestionBlock_);
  chipScroll->setFrameShape(QFrame::NoFrame);
  chipScroll->setWidgetResizable(true);
  chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipScroll->setFixedHeight(40);
  chipScroll->viewport()->setAutoFillBackground(false);
  common::useThinScrollBars(chipScroll);
  auto* chipHolder = new QWidget(chipScroll);
  chipHolder->setAutoFillBackground(false);
  chipRow_ = new QHBoxLayout(chipHolder);
  chipRow_->setContentsMargins(0, 0, 0, 0);
  chipRow_->setSpacing(8);
  chipScroll->setWidget(chipHolder);
  suggestionColumn->addWidget(chipScroll);
  column->addWidget(suggestionBlock_);

  column->addWidget(buildSaveShotCaption(common::viewMessage(this, "save_shot_save_to_plan"), content));
  auto* targetBox = new QWidget(content);
  targetHolder_ = new QVBoxLayout(targetBox);
  targetHolder_->setContentsMargins(0, 0, 0, 0);
  targetHolder_->setSpacing(8);
  column->addWidget(targetBox);
  newPlanField_ = common::buildNewPlanNameField(
      state_.newPlanNameText, [this](const QString& text) { state_.newPlanNameText = text; }, content);
  column->addWidget(newPlanField_);

  column->addWidget(buildSaveShotCaption(common::viewMessage(this, "plan_priority_optional"), content));
  auto* priorities = new QHBoxLayout;
  priorities->setSpacing(6);
  // The pills are appended in priority order, 0 meaning none, so that the index in
  // priorityChoices_ equals the priority. setPriority relies on this.
  for (int priority = 0; priority <= 3; ++priority) {
    const char* key = priority == 0 ? "plan_priority_none" : priority == 1 ? "plan_priority_1"
                                                         : priority == 2   ? "plan_priority_2"
                                                                           : "plan_priority_3";
    auto* choice = new PriorityChoice(common::viewMessage(this, key), content);
    choice->setChecked(priority == state_.priority);
    QObject::connect(choice, &QAbstractButton::clicked, choice, [this, priority] { setPriority(priority); });
    priorityChoices_.push_back(choice);
    priorities->addWidget(choice);
  }
  column->addLayout(priorities);

  // For the current shot reminderRow_ stays null, and state_ keeps the lead time of 60 set by the
  // constructor.
  if (inputs_.selectedCount > 0) {
    reminderRow_ = new ShotReminderRow(
        state_.reminderEnabled, state_.reminderMinutes, [this](bool on) { state_.reminderEnabled = on; },
        [this](int minutes) { state_.reminderMinutes = minutes; }, true, content);
    column->addSpacing(4);
    column->addWidget(reminderRow_);
  }

  actionRow_ = new common::SaveShotActionRow(inputs_.selectedCount, [this](bool reminder) { save(reminder); }, content);
  column->addSpacing(6);
  column->addWidget(actionRow_);
  column->addStretch(1);

  // These come last because they use the target holder, the new plan field and the chip row
  // created above.
  refreshTarget();
  refreshSuggestions();
}

// Replaces the tile with a new one built from the present state_, so callers change state_ first.
// The old tile is deleted through the event loop, which lets a handler still running on it finish.
// The new plan's name field shows only for the new-plan target, and hiding it keeps what was
// typed.
void SaveShotDialog::refreshTarget() {
  if (targetTile_ != nullptr) targetTile_->deleteLater();
  targetTile_ = new common::PlanTargetTile(state_, [this] { openPicker(); }, targetHolder_->parentWidget());
  targetHolder_->addWidget(targetTile_);
  newPlanField_->setVisible(state_.selectedTarget == common::newPlanTargetMarker());
}

// Rebuilds the chips from scratch: place names first, then the planning date and time, then the
// event and detail suggestions. It runs once from build(), when locations_ is still empty, and
// again if place names arrive. Selected items saved together get no suggestions, so the block is
// hidden before anything is computed.
void SaveShotDialog::refreshSuggestions() {
  if (inputs_.selectedCount > 0) {
    suggestionBlock_->hide();
    return;
  }
  std::vector<SaveShotSuggestion> all = locations_;
  const base::DateTime planning = common::planningWallClock(common::PlanningContext::instance().currentPlanningTime());
  const common::FormatContext format = common::formatContextOf(this);
  all.push_back({.icon = "calendar_today_outlined",
                 .text = QString::fromStdString(common::formatDisplayDate(format, planning))});
  all.push_back({.icon = "schedule", .text = QString::fromStdString(common::formatClockTime(format, planning))});
  all.insert(all.end(), inputs_.eventSuggestions.begin(), inputs_.eventSuggestions.end());
  all.insert(all.end(), inputs_.detailSuggestions.begin(), inputs_.detailSuggestions.end());
  suggestions_ = uniqueSuggestions(std::move(all));

  // The chips are deleted later and their pointers dropped at once, so chips() holds no old ones.
  // Taking the layout items out frees only the items, not the widgets, and also removes the
  // trailing stretch of the previous run.
  for (QAbstractButton* chip : chips_) chip->deleteLater();
  chips_.clear();
  while (QLayoutItem* item = chipRow_->takeAt(0)) delete item;
  for (const SaveShotSuggestion& suggestion : suggestions_) {
    auto* chip = new SuggestionChip(suggestion, chipRow_->parentWidget());
    // The text is copied into the handler, because suggestions_ is replaced at the next refresh.
    QObject::connect(chip, &QAbstractButton::clicked, chip, [this, text = suggestion.text] { applySuggestion(text); });
    chipRow_->addWidget(chip);
    chips_.push_back(chip);
  }
  chipRow_->addStretch(1);
  suggestionBlock_->setVisible(!suggestions_.empty());
}

// Collects the points on the calling thread, then looks up names near the scene and near the
// camera in a detached task. Where no planning place is set, the device's position stands in for
// it.
void SaveShotDialog::loadLocationSuggestions() {
  const map::HomeMapCameraState& pins = map::homeMapCameraState();
  const common::LocationService& location = common::LocationService::instance();
  const std::optional<common::GeoPoint> place =
      common::PlanningContext::instance().place().value().value_or(common::GeoPoint{location.deviceLatitude, location.deviceLongitude});
  const SuggestionPoints points = suggestionPoints(pins.scenePinPoint.value(), pins.cameraPinPoint.value(),
                                                   map::homeMapCamera().currentCameraTarget(), place);
  // The dialog and the points are passed as parameters, not captured: parameters are copied into
  // the coroutine's frame, while captures would end with the temporary lambda at the first
  // suspension.
  platform::runDetached([](QPointer<SaveShotDialog> dialog, SuggestionPoints points) -> QCoro::Task<> {
    // A missing point or a failed lookup gives an empty list, so one failure does not cost the
    // names of the other point.
    const auto names = [](std::optional<common::GeoPoint> point, bool camera) -> QCoro::Task<std::vector<std::string>> {
      if (!point) co_return {};
      try {
        co_return co_await user_data::nearbyPlaceNames(*point, camera);
      } catch (const std::exception& error) {
        platform::logLine(std::string("[save shot] nearby names failed: ") + error.what());
        co_return {};
      }
    };
    // Both tasks are created before either is awaited. QCoro tasks start at once, so the second
    // lookup need not wait for the first to end.
    QCoro::Task<std::vector<std::string>> sceneTask = names(points.scene, false);
    QCoro::Task<std::vector<std::string>> cameraTask = names(points.camera, true);
    const std::vector<std::string> scene = co_await sceneTask;
    const std::vector<std::string> camera = co_await cameraTask;
    if (dialog == nullptr) co_return;  // closed meanwhile
    std::vector<SaveShotSuggestion> found = locationSuggestions(scene, camera);
    if (found.empty()) co_return;
    dialog->locations_ = std::move(found);
    dialog->refreshSuggestions();
  }(this, points));
}

// Works from the field's present text, so a suggestion joins what the user has typed. When
// nameWithSuggestion answers none, the name stays untouched; otherwise the field and state_ are
// set together and the cursor goes to the end for further typing.
void SaveShotDialog::applySuggestion(const QString& text) {
  const std::optional<QString> name = nameWithSuggestion(nameField_->text(), text);
  if (!name) return;
  nameField_->setText(*name);
  nameField_->setCursorPosition(static_cast<int>(name->size()));
  state_.nameText = *name;
}

// The inputs are read before the first suspension, while the dialog is surely alive. After the
// picker closes the guarded pointer is tested again, and closing it without a choice keeps the
// previous target.
void SaveShotDialog::openPicker() {
  platform::runDetached([](QPointer<SaveShotDialog> dialog) -> QCoro::Task<> {
    const std::optional<PlanPickerEntry> chosen = co_await choosePlan(dialog, dialog->inputs_.currentPlan,
                                                                 dialog->inputs_.currentPlanShotCount,
                                                                 dialog->state_.selectedTarget,
                                                                 dialog->inputs_.planLoader);
    if (dialog != nullptr && chosen) dialog->choosePlanTarget(*chosen);
  }(this));
}

// The name and count of a chosen plan are kept only for a stored plan other than the open one.
// They are cleared for the two markers and the open plan, so going from a stored plan with 7 shots
// back to the draft resets the count from 7 to 0.
void SaveShotDialog::choosePlanTarget(const PlanPickerEntry& plan) {
  state_.selectedTarget = plan.sid;
  const bool stored = plan.sid != common::newPlanTargetMarker() && plan.sid != common::draftPlanTargetMarker() &&
                      !(state_.currentPlan && plan.sid == state_.currentPlan->id);
  state_.chosenPlanName = stored ? std::optional(plan.title) : std::nullopt;
  state_.chosenPlanShotCount = stored ? plan.shotCount : 0;
  refreshTarget();
}

// Sets every pill, not just the tapped one: the click has already toggled that one, and tapping
// the selected priority would otherwise leave none checked. With 2, pills 0, 1 and 3 end
// unchecked.
void SaveShotDialog::setPriority(int priority) {
  state_.priority = priority;
  for (std::size_t i = 0; i < priorityChoices_.size(); ++i) {
    priorityChoices_[i]->setChecked(static_cast<int>(i) == priority);
  }
}

// Reads both fields once more, so the request holds their present text even if no edit callback
// ran. The answer has to be written before the pop, since closing the sheet lets askSaveShot go on
// and read it.
void SaveShotDialog::save(bool addReminder) {
  state_.nameText = nameField_->text();
  state_.newPlanNameText = newPlanField_->text();
  *answer_ = common::buildShotSaveRequest(this, state_, addReminder, defaultNewPlanName_);
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop(true);
}

QCoro::Task<std::optional<common::ShotSaveRequest>> askSaveShot(const QWidget* context, SaveShotDialogInputs inputs) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (navigator == nullptr) throw std::logic_error("askSaveShot: no navigator above the view");
  // Shared ownership keeps the answer readable here even when the dialog is destroyed with its
  // sheet.
  auto answer = std::make_shared<std::optional<common::ShotSaveRequest>>();
  platform::ui::BottomSheetRouteOptions options;
  options.maxHeightFraction = kSheetHeightFraction;
  options.showDragHandle = true;
  auto route = std::make_unique<platform::ui::BottomSheetRoute>(
      new SaveShotDialog(std::move(inputs), answer), platform::ui::RouteSettings{.name = kSaveShotRouteName}, options);
  // Resumes once the sheet has closed; the pop's own result is ignored, and only the shared
  // optional tells whether the user saved.
  co_await navigator->push(std::move(route));
  co_return std::as_const(*answer);
}

}  // namespace orvane::home
