/*
 * Shows the shots of one landmark under a strip of sort and filter menus, and lets the user
 * preview, select and save them. The state object holds filters, sort and selection; a change
 * reported by it leads to render(), which copies the resulting shots into items_ and rebuilds both
 * the strip and the body. Row callbacks carry an index into items_, so the rows and that copy must
 * be renewed together. The layout comes into being on the first show, and until then render()
 * refreshes items_ alone. Saving and the filter pickers are coroutines that must check the page
 * still exists once they resume.
 */
#include "user_data/landmark_plans/ui/server_plan_shot_list_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/landmark_plans/ui/landmark_list_controls.h"
#include "user_data/landmark_plans/ui/server_plan_row.h"
#include "user_data/landmark_plans/ui/server_plan_row_elements.h"
#include "user_data/lists/list_map_geometry.h"
#include "user_data/lists/ui/multi_select_sheet.h"

namespace orvane::user_data {
namespace {

// The page's column: header, controls, body.
constexpr int kControlsIndex = 1;
constexpr int kShotIconSize = 30;

// Gives N, one past the last index, when the value is not in the array.
template <typename T, std::size_t N>
int indexIn(const std::array<T, N>& values, T value) {
  return static_cast<int>(std::find(values.begin(), values.end(), value) - values.begin());
}

QPushButton* filterButton(QWidget* parent, const char* icon, const QString& text, std::function<void()> onTap) {
  auto* button = new QPushButton(platform::ui::materialQIcon(icon, platform::ui::Theme::of(parent).colors().text, 16),
                                 text, parent);
  button->setFlat(true);
  // The button is also the connection's context object, so the connection and the callback it
  // holds go away with the button.
  QObject::connect(button, &QPushButton::clicked, button, [tap = std::move(onTap)] {
    if (tap) tap();
  });
  return button;
}

}  // namespace

// The switch has no default branch, so a compiler can warn when a new enumerator lacks a text; a
// value outside the enumeration yields an empty string.
QString skyTimeFilterText(const QWidget* context, common::SkyTimeFilter filter) {
  using common::SkyTimeFilter;
  switch (filter) {
    case SkyTimeFilter::daytime: return common::viewMessage(context, "text_daytime");
    case SkyTimeFilter::golden: return common::viewMessage(context, "label_golden_short");
    case SkyTimeFilter::blue: return common::viewMessage(context, "label_blue_short");
    case SkyTimeFilter::civil: return common::viewMessage(context, "sky_time_civil");
    case SkyTimeFilter::nautical: return common::viewMessage(context, "sky_time_nautical");
    case SkyTimeFilter::astronomical: return common::viewMessage(context, "sky_time_astronomical");
    case SkyTimeFilter::night: return common::viewMessage(context, "text_night");
    case SkyTimeFilter::beforeMidnight: return common::viewMessage(context, "sky_time_before_midnight");
    case SkyTimeFilter::afterMidnight: return common::viewMessage(context, "sky_time_after_midnight");
  }
  return {};
}

// Built like skyTimeFilterText, with an empty string for a value no case covers.
QString moonPhaseFilterText(const QWidget* context, common::SkyMoonPhaseFilter filter) {
  using common::SkyMoonPhaseFilter;
  switch (filter) {
    case SkyMoonPhaseFilter::newMoon: return common::viewMessage(context, "text_new_moon");
    case SkyMoonPhaseFilter::waxingCrescent: return common::viewMessage(context, "text_waxing_crescent");
    case SkyMoonPhaseFilter::firstQuarter: return common::viewMessage(context, "text_first_quarter");
    case SkyMoonPhaseFilter::waxingGibbous: return common::viewMessage(context, "text_waxing_gibbous");
    case SkyMoonPhaseFilter::full: return common::viewMessage(context, "text_full_moon");
    case SkyMoonPhaseFilter::waningGibbous: return common::viewMessage(context, "text_waning_gibbous");
    case SkyMoonPhaseFilter::lastQuarter: return common::viewMessage(context, "text_last_quarter");
    case SkyMoonPhaseFilter::waningCrescent: return common::viewMessage(context, "text_waning_crescent");
    case SkyMoonPhaseFilter::superMoon: return common::viewMessage(context, "text_supermoon");
  }
  return {};
}

ServerPlanShotListPage::ServerPlanShotListPage(ServerPlanGroup group, ApplyServerPlanShot apply,
                                               LandmarkPageServices services, QWidget* parent)
    : QWidget(parent), state_(std::move(group)), apply_(std::move(apply)), services_(std::move(services)) {
  setObjectName(QStringLiteral("serverPlanShotListPage"));
  setAutoFillBackground(true);
  // The callback is in place before the preferences are read, so a change reported during the
  // reading finds it. The render it leads to stops early, as column_ is still null.
  state_.changed = [this] { render(); };
  state_.readPreferences();
}

void ServerPlanShotListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times, for example after being hidden; the guard keeps the layout,
  // header and buttons from being built twice.
  if (shown_) return;
  shown_ = true;
  // The texts and the navigator are known once the page is shown.
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 8, 0, 0);
  column_->setSpacing(6);
  header_ = new QHBoxLayout;
  header_->setContentsMargins(8, 0, 8, 0);
  // The builder may return null, in which case the title starts the header.
  if (QWidget* back = common::buildBackButton(common::appNavigatorOf(this), this)) header_->addWidget(back);
  title_ = new QLabel(QString::fromStdString(state_.group().title), this);
  title_->setObjectName(QStringLiteral("landmarkShotsTitle"));
  title_->setFont(listTitleStyle(this));
  title_->setWordWrap(true);
  header_->addWidget(title_, 1);
  select_ = buildSelectResultsButton(this, false, [this] { startSelecting(); });
  header_->addWidget(select_);
  column_->addLayout(header_);
  // The first full render: column_ and select_, which it uses, exist from here on.
  render();
}

// Empty before the first show. The search covers the current body_ alone, so rows of a replaced
// body that still await deletion are not returned.
std::vector<ServerPlanShotRowView*> ServerPlanShotListPage::rows() const {
  if (body_ == nullptr) return {};
  // The rows have no meta-object of their own: findChildren would take any frame.
  std::vector<ServerPlanShotRowView*> rows;
  for (QWidget* child : body_->findChildren<QWidget*>()) {
    if (auto* row = dynamic_cast<ServerPlanShotRowView*>(child)) rows.push_back(row);
  }
  return rows;
}

void ServerPlanShotListPage::startSelecting() {
  // While a save runs the selection must stay as it is, so the mode cannot be started anew.
  if (state_.selection().busy()) return;
  state_.selection().startSelecting();
  render();
}

// Serves the check boxes, long presses and, in selection mode, taps. An index outside items_ is
// ignored, which also covers calls before the first render, when items_ is empty.
void ServerPlanShotListPage::toggleItem(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  // The selection reports whether the toggle took effect; without a change the rows are left
  // alone.
  if (state_.selection().toggle({items_[static_cast<std::size_t>(index)]})) render();
}

// In selection mode a tap toggles the shot. Otherwise it starts the preview as a detached task, so
// this method returns without waiting for the user's decision.
void ServerPlanShotListPage::tapItem(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  if (state_.selection().selecting()) return toggleItem(index);
  platform::runDetached(
      previewAndApplyServerPlanShot(this, items_[static_cast<std::size_t>(index)], apply_, services_.preview));
}

// Marks the selection busy, waits for the save, then takes the saved keys out of the selection.
// The busy mark is cleared after both success and a caught exception, or the page would stay
// locked.
QCoro::Task<> ServerPlanShotListPage::saveSelected() {
  // The page can be closed during the wait; the guarded pointer then turns null, and members may
  // be touched only after checking it.
  const QPointer<ServerPlanShotListPage> page(this);
  state_.selection().setBusy(true);
  // Rendering before the wait disables the select button and the check boxes while the save is
  // under way.
  render();
  try {
    const std::set<std::string> saved = co_await saveServerPlanShots(
        this, state_.selection().items(), services_.saving.value_or(applicationLandmarkShotSaving()));
    // Only the keys returned as saved leave the selection, so shots that were not saved stay
    // selected for another try. An exception skips this step and the selection stays whole.
    if (page) page->state_.selection().removeSaved(saved);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[landmark plans] saving failed: ") + error.what());
  }
  if (page) {
    page->state_.selection().setBusy(false);
    page->render();
  }
}

// Opens the sheet with the current set ticked and resumes when it closes. chooseLight leads back
// to render() through the state's callback, so nothing is redrawn here.
QCoro::Task<> ServerPlanShotListPage::pickServerPlanShotsLight() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  const QPointer<ServerPlanShotListPage> page(this);
  std::vector<common::SkyTimeFilter> options(std::begin(common::kSkyTimeFilters), std::end(common::kSkyTimeFilters));
  const auto chosen = co_await showMultiSelectSheet<common::SkyTimeFilter>(
      this, options, common::viewMessage(this, "udl_filter_light"), state_.light(),
      [this](const common::SkyTimeFilter& f) { return skyTimeFilterText(this, f); }, services_.filterSheet);
  // A sheet confirmed with nothing ticked still counts as chosen and hands over an empty set,
  // unlike a dismissed one.
  if (chosen && page) page->state_.chooseLight(*chosen);
}

// Works as the light picker does, with the phases listed in the order of kLandmarkMoonPhases.
QCoro::Task<> ServerPlanShotListPage::pickServerPlanShotsPhases() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  const QPointer<ServerPlanShotListPage> page(this);
  std::vector<common::SkyMoonPhaseFilter> options(kLandmarkMoonPhases.begin(), kLandmarkMoonPhases.end());
  const auto chosen = co_await showMultiSelectSheet<common::SkyMoonPhaseFilter>(
      this, options, common::viewMessage(this, "text_moon_phase"), state_.phases(),
      [this](const common::SkyMoonPhaseFilter& f) { return moonPhaseFilterText(this, f); }, services_.filterSheet);
  if (chosen && page) page->state_.choosePhases(*chosen);
}

void ServerPlanShotListPage::render() {
  // Refreshed ahead of the early return, so that items_ matches the state even when there is no
  // layout yet.
  items_ = state_.items();
  if (column_ == nullptr) return;
  select_->setEnabled(!state_.selection().busy());
  buildControls();
  buildBody();
}

// Replaces the whole strip, so that each menu and button shows the state's present values.
void ServerPlanShotListPage::buildControls() {
  int scroll = 0;
  if (controls_ != nullptr) {
    // The cast holds because controls_ is assigned nowhere but below, from a QScrollArea. The
    // position is read before the old strip goes and is set on the new one, so a choice made far
    // to the right does not throw the strip back to its start.
    scroll = static_cast<QScrollArea*>(controls_)->horizontalScrollBar()->value();
    column_->removeWidget(controls_);
    controls_->hide();
    // Deletion is deferred because this can run inside a callback of a menu in this very strip;
    // deleting at once would destroy the sender during its own signal. Hiding it first keeps the
    // old strip from showing until then.
    controls_->deleteLater();
  }
  auto* area = new QScrollArea(this);
  area->setObjectName(QStringLiteral("landmarkShotControls"));
  area->setFrameShape(QFrame::NoFrame);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  common::useThinScrollBars(area);
  auto* row = new QWidget(area);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(12, 2, 12, 2);
  layout->setSpacing(8);

  common::LabelledChoice sort;
  for (const ServerPlanSort s : kServerPlanSorts) sort.valueTexts.push_back(serverPlanSortText(this, s));
  // The current sort is given as the default too, whereas the menus below set just the current
  // index.
  sort.current = sort.defaultIndex = indexIn(kServerPlanSorts, state_.sort());
  sort.onChanged = [this](int i) { state_.chooseSort(kServerPlanSorts[static_cast<std::size_t>(i)]); };
  layout->addWidget(common::buildLabelledChoiceMenu(std::move(sort), row));

  common::LabelledChoice body{.label = common::viewMessage(this, "align_tile_body")};
  for (const PlanBodyEvent e : kPlanBodyEvents) body.valueTexts.push_back(planBodyEventText(this, e));
  // The body event is read from a free function rather than from state_, although a new choice
  // goes through state_.
  body.current = indexIn(kPlanBodyEvents, landmarkBodyEvent());
  body.onChanged = [this](int i) { state_.chooseBodyEvent(kPlanBodyEvents[static_cast<std::size_t>(i)]); };
  layout->addWidget(common::buildLabelledChoiceMenu(std::move(body), row));

  common::LabelledChoice quality{.label = common::viewMessage(this, "udl_filter_quality")};
  for (const PlanQuality q : kPlanQualities) quality.valueTexts.push_back(planQualityText(this, q));
  quality.current = indexIn(kPlanQualities, state_.quality());
  quality.onChanged = [this](int i) { state_.chooseQuality(kPlanQualities[static_cast<std::size_t>(i)]); };
  layout->addWidget(common::buildLabelledChoiceMenu(std::move(quality), row));

  const auto count = [](std::size_t n) { return std::int64_t{static_cast<std::int64_t>(n)}; };
  // The label carries the number of chosen values: with three light times the count text is built
  // with 3, with none the plain name is shown.
  light_ = filterButton(row, "brightness_medium",
                        state_.light().empty()
                            ? common::viewMessage(this, "udl_filter_light")
                            : common::viewMessage(this, "udl_filter_light_count", {{"count", count(state_.light().size())}}),
                        [this] { platform::runDetached(pickServerPlanShotsLight()); });
  light_->setObjectName(QStringLiteral("landmarkLightFilter"));
  layout->addWidget(light_);
  phase_ = filterButton(row, "nights_stay",
                        state_.phases().empty()
                            ? common::viewMessage(this, "text_moon_phase")
                            : common::viewMessage(this, "udl_filter_phase_count", {{"count", count(state_.phases().size())}}),
                        [this] { platform::runDetached(pickServerPlanShotsPhases()); });
  phase_->setObjectName(QStringLiteral("landmarkPhaseFilter"));
  layout->addWidget(phase_);

  const std::vector<DistanceFilter> choices = ServerPlanShotListState::subjectDistanceChoices();
  common::LabelledChoice subject{.label = common::viewMessage(this, "udl_filter_subject_distance")};
  for (std::size_t i = 0; i < choices.size(); ++i) {
    subject.valueTexts.push_back(landmarkDistanceText(this, choices[i]));
    // When no choice equals the stored distance, the menu keeps its initial current index.
    if (choices[i] == state_.subjectDistance()) subject.current = static_cast<int>(i);
  }
  // The choices are captured by copy, since the local vector is gone by the time the user picks
  // one.
  subject.onChanged = [this, choices](int i) { state_.chooseSubjectDistance(choices[static_cast<std::size_t>(i)]); };
  layout->addWidget(common::buildLabelledChoiceMenu(std::move(subject), row));
  layout->addStretch(1);

  // The row is handed over only after its layout is filled, as QScrollArea expects; the height
  // below is likewise taken from the finished row's size hint, so 36 gives 42.
  area->setWidget(row);
  area->setWidgetResizable(true);
  area->setFixedHeight(row->sizeHint().height() + 6);
  area->horizontalScrollBar()->setValue(scroll);
  controls_ = area;
  // Index 1 puts the strip right under the header, ahead of the old body, which buildBody()
  // replaces next.
  column_->insertWidget(kControlsIndex, controls_);
}

// Stacks the save bar while selecting, the result count while filters hide shots, and then either
// the empty state or the scrolling list.
void ServerPlanShotListPage::buildBody() {
  if (body_ != nullptr) {
    column_->removeWidget(body_);
    body_->hide();
    // Deferred for the same reason as the strip: the render may have been started by a row or
    // check box inside this body.
    body_->deleteLater();
  }
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("landmarkShotsBody"));
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  ServerShotSelection& selection = state_.selection();
  if (selection.selecting()) {
    // Select-all works on items_, the shots that pass the filters, and not on the whole group. The
    // callbacks fetch the selection anew from state_, because the local reference ends with this
    // method.
    column->addWidget(new SelectionSaveBar({.count = static_cast<int>(selection.size()),
                                            .allSelected = selection.allSelected(items_),
                                            .busy = selection.busy(),
                                            .toggleAll = [this] {
                                              if (state_.selection().toggle(items_)) render();
                                            },
                                            .save = [this] { platform::runDetached(saveSelected()); },
                                            .cancel = [this] {
                                              state_.selection().cancel();
                                              render();
                                            }},
                                           body_));
  }
  const std::size_t total = state_.group().allShots.size();
  // The count row appears when some shots are filtered out: 12 of 40 shows it, 40 of 40 does not.
  if (items_.size() != total) {
    column->addWidget(buildLandmarkResultCountRow(body_, static_cast<int>(items_.size()), static_cast<int>(total),
                                                  common::viewMessage(this, "item_type_shots"),
                                                  [this] { state_.clearFilters(); }));
  }
  if (items_.empty()) {
    column->addWidget(
        buildLandmarkEmptyState(body_, state_.filtersActive(), [this] { state_.clearFilters(); }), 1);
    // This branch returns before the list is built, so the body has to be added to the page here
    // as well.
    column_->addWidget(body_, 1);
    return;
  }
  auto* list = new QScrollArea(body_);
  list->setObjectName(QStringLiteral("landmarkShotList"));
  list->setFrameShape(QFrame::NoFrame);
  list->setWidgetResizable(true);
  auto* rowsView = new QWidget(list);
  auto* rows = new QVBoxLayout(rowsView);
  rows->setContentsMargins(4, 0, 4, 8);
  rows->setSpacing(0);
  // Scales the icon with the theme's text size: 14 leaves it at 30 pixels, 21 makes it 45.
  const double textScale = platform::ui::Theme::of(this).textSize() / 14;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const ServerPlanShotItem& item = items_[i];
    // The callbacks capture this index by value, not the item reference, which would dangle once
    // the next render replaces items_.
    const int index = static_cast<int>(i);
    const bool selected = selection.contains(item.key());
    // The leading place holds a check box while selecting, disabled during a save, and the body
    // icon otherwise.
    QWidget* leading = selection.selecting()
                           ? static_cast<QWidget*>(buildSelectionCheck(
                                 rowsView, selected ? SelectionCheck::all : SelectionCheck::none, !selection.busy(),
                                 [this, index] { toggleItem(index); }))
                           : new ShotBodyIcon(item.shot, static_cast<int>(std::lround(kShotIconSize * textScale)),
                                              rowsView);
    std::vector<QWidget*> lines;
    // The row uses its first line as the title, so the camera name takes that place when there is
    // one and the time line does when there is not.
    if (item.plan.cameraName) lines.push_back(new ServerPlanNoteLine(QString::fromStdString(*item.plan.cameraName), rowsView));
    // No icon is asked for here, because the body icon already has its place as the leading view.
    lines.push_back(new ShotTimeLine(item.plan, item.shot, false, false, rowsView));
    lines.push_back(new ShotDetailLine(item.shot, item.plan.distance, rowsView));
    // A tap goes through tapItem, which previews or toggles depending on the mode; a long press
    // toggles in either mode.
    rows->addWidget(new ServerPlanShotRowView(leading, std::move(lines), item.plan.popularity,
                                              [this, index] { tapItem(index); },
                                              [this, index] { toggleItem(index); }, selected, rowsView));
  }
  // The stretch takes up spare height, keeping a short list at the top.
  rows->addStretch(1);
  list->setWidget(rowsView);
  column->addWidget(list, 1);
  column_->addWidget(body_, 1);
}

}  // namespace orvane::user_data
