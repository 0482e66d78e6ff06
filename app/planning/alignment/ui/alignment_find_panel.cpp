/*
 * Lets the user start an alignment search: a switch chooses between finding spots for a day and
 * finding days for a camera, and a list below it offers the days or the camera sources. The panel
 * works on its own copy of the inputs and reports choices through callbacks, which
 * buildAlignmentFindPanel connects to the shared alignment state. The date presets are made once
 * in the constructor, and rebuildList fills the list from them again at each change of mode. Days
 * and instants are converted into each other through the selected time zone.
 */
#include "planning/alignment/ui/alignment_find_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "map/pins/camera_height_state.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/alignment_camera_source_list.h"
#include "planning/alignment/ui/alignment_date_list.h"
#include "planning/alignment/ui/alignment_pick_row.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "planning/alignment/ui/picker_list.h"
#include "planning/alignment/ui/surface_height_row.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// Reads the fields as they stand, so the caller must have converted the time to the selected zone
// first.
CivilDay dayOf(const base::ZonedDateTime& t) { return {static_cast<int>(t.year()), t.month(), t.day()}; }

// The way back from dayOf: the instant at which the calendar day begins in the selected zone.
base::DateTime midnightOf(const CivilDay& day) {
  return platform::toSelectedTimeZoneWallClock(base::WallClock{day.year, day.month, day.day});
}

// The display-zone day of an instant, as a UTC date-time whose fields are
// that day's: the date list reads and compares the fields as they stand.
base::DateTime displayDay(const base::DateTime& instant) {
  const base::ZonedDateTime zoned = platform::toSelectedTimeZone(instant);
  // In a zone two hours ahead of UTC, midnight of 10 June is the instant 22:00 UTC on 9 June. The
  // zoned fields say 10 June, and the result is 10 June as a UTC date.
  return base::DateTime::utc(zoned.year(), zoned.month(), zoned.day());
}

}  // namespace

// Hands the steps that depend on the time zone to alignmentDatePresetDays as two functions, then
// gives the days it returns their texts and turns them into instants.
std::vector<AlignmentDatePreset> buildAlignmentDatePresets(const QWidget* context, const base::DateTime& planningTime,
                                                           const base::DateTime& now, bool sunEvent) {
  AlignmentDateClock clock;
  clock.dayOfInstant = [](std::int64_t ms) {
    return dayOf(platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms, true)));
  };
  // Twelve o'clock in the selected zone. A clock change of an hour cannot push it into a
  // neighbouring day, so dayOfInstant leads back to the same day.
  clock.noonOf = [](const CivilDay& day) {
    return platform::toSelectedTimeZoneWallClock(base::WallClock{day.year, day.month, day.day, 12})
        .millisecondsSinceEpoch();
  };
  std::vector<AlignmentDatePreset> presets;
  for (const AlignmentDatePresetDay& day :
       alignmentDatePresetDays(dayOf(platform::toSelectedTimeZone(planningTime)), now.millisecondsSinceEpoch(),
                               sunEvent, clock)) {
    presets.push_back({alignText(context, day.labelKey), midnightOf(day.day), day.moonIlluminationPercent, day.pick});
  }
  return presets;
}

// The members are initialised in the order of their declaration. inputs_ must stay declared before
// mode_ and surfaceHeight_, since both are read from it after the parameter has been moved away.
AlignmentFindPanel::AlignmentFindPanel(AlignmentFindPanelInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), mode_(inputs_.mode), surfaceHeight_(inputs_.surfaceHeight) {
  presets_ = buildAlignmentDatePresets(parent, inputs_.planningTime, inputs_.now, inputs_.sunEvent);
  const auto& theme = platform::ui::Theme::of(parent);
  const auto& colours = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 0);
  column->setSpacing(0);

  auto* segments = new QHBoxLayout;
  segments->setContentsMargins(20, 0, 20, 12);
  segments->setSpacing(0);
  const auto segment = [&](AlignMode mode) {
    const auto& info = alignModeInfo(mode);
    auto* button = new QPushButton(alignText(this, info.labelKey), this);
    button->setCheckable(true);
    // Both buttons have the panel as parent, so this makes them a pair in which checking one
    // unchecks the other.
    button->setAutoExclusive(true);
    button->setMinimumHeight(38);
    button->setIcon(QIcon(platform::ui::materialIconPixmap(info.icon, colours.text, 18)));
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; padding: 6px 12px; color: %2; }"
                                         "QPushButton:checked { background: %3; color: %4; }")
                              .arg(colours.border.name(), colours.text.name(), colours.accent.name(),
                                   colours.accentInk.name()));
    // Listens to clicked, which setChecked does not emit. The initial check below and the one in
    // selectMode therefore do not call selectMode again.
    connect(button, &QPushButton::clicked, this, [this, mode] { selectMode(mode); });
    segments->addWidget(button, 1);
    return button;
  };
  spotsButton_ = segment(AlignMode::byDate);
  datesButton_ = segment(AlignMode::byCamera);
  (mode_ == AlignMode::byDate ? spotsButton_ : datesButton_)->setChecked(true);
  column->addLayout(segments);

  // A widget of its own around the field, so that rebuildList can hide the row together with its
  // margins.
  surfaceRow_ = new QWidget(this);
  auto* surface = new QHBoxLayout(surfaceRow_);
  surface->setContentsMargins(20, 0, 20, 8);
  surfaceField_ = new SurfaceHeightRow(surfaceHeight_, inputs_.cameraHeight,
                                       [this](double metres) {
                                         // Stored before the callback runs, so surfaceHeight()
                                         // already answers the new value there.
                                         surfaceHeight_ = metres;
                                         if (inputs_.onSurfaceHeightChanged) inputs_.onSurfaceHeightChanged(metres);
                                       },
                                       this);
  surface->addWidget(surfaceField_);
  column->addWidget(surfaceRow_);

  list_ = addPickerList(this, column);
  list_->setContentsMargins(8, 0, 8, 12);
  list_->setSpacing(2);
  // Comes last, because it reads presets_ and needs surfaceRow_ and list_ to exist.
  rebuildList();
}

QAbstractButton* AlignmentFindPanel::modeButton(AlignMode mode) const {
  return mode == AlignMode::byDate ? spotsButton_ : datesButton_;
}

// rebuildList leaves one of the two list pointers set, so the result holds the rows of the mode
// being shown.
std::vector<QAbstractButton*> AlignmentFindPanel::listRows() const {
  std::vector<QAbstractButton*> rows;
  if (dateList_ != nullptr) rows.assign(dateList_->rows().begin(), dateList_->rows().end());
  if (sourceList_ != nullptr) {
    for (const common::AlignCameraSource source : sourceList_->sources()) rows.push_back(sourceList_->rowOf(source));
  }
  return rows;
}

// Sets mode_ first, as rebuildList reads it, and reports last, when the panel already shows the
// new mode. A click on the mode already chosen goes through the same steps.
void AlignmentFindPanel::selectMode(AlignMode mode) {
  mode_ = mode;
  modeButton(mode)->setChecked(true);
  rebuildList();
  if (inputs_.onModeChanged) inputs_.onModeChanged(mode);
}

void AlignmentFindPanel::choosePreset(int index) {
  if (index < 0 || index >= static_cast<int>(presets_.size())) return;
  // A copy, because the callback may close the sheet and so end the life of presets_ while it is
  // still using the preset.
  const AlignmentDatePreset preset = presets_[static_cast<std::size_t>(index)];
  if (!preset.pick) {
    if (inputs_.onDateChosen) inputs_.onDateChosen(preset, std::nullopt);
    return;
  }
  const base::ZonedDateTime planning = platform::toSelectedTimeZone(inputs_.planningTime);
  const QDate initial(static_cast<int>(planning.year()), planning.month(), planning.day());
  // With a planning day in 2025 the picker runs from 1 January 2020 to 1 January 2035.
  const QDate first(initial.year() - 5, 1, 1), last(initial.year() + 10, 1, 1);
  // The coroutine gets its values as parameters, which are copied into its frame. Captures would
  // belong to the lambda object, which is gone while the dialog is still open.
  platform::runDetached([](QPointer<AlignmentFindPanel> panel, AlignmentDatePreset preset, QDate initial, QDate first,
                           QDate last) -> QCoro::Task<> {
    const std::optional<QDate> picked = co_await common::showDatePickerDialog(panel, initial, first, last);
    // The panel may have been deleted during the wait, so it is tested before its inputs_ are
    // touched. Without a picked day nothing is reported.
    if (!panel || !picked || !panel->inputs_.onDateChosen) co_return;
    panel->inputs_.onDateChosen(preset, midnightOf({picked->year(), picked->month(), picked->day()}));
  }(QPointer(this), preset, initial, first, last));
}

void AlignmentFindPanel::rebuildList() {
  // takeAt hands over the layout item but does not delete the widget in it, so the two are
  // disposed of separately. The stretch at the end is an item without a widget.
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();  // gone at once; deleted once its own event (a tap on it) has ended
      widget->deleteLater();
    }
    delete item;
  }
  // The old lists still exist until their deferred deletion; clearing both pointers keeps listRows
  // away from them.
  dateList_ = nullptr;
  sourceList_ = nullptr;
  surfaceRow_->setVisible(mode_ == AlignMode::byDate);
  QWidget* host = list_->parentWidget();
  if (mode_ == AlignMode::byDate) {
    std::vector<AlignDateCandidate> candidates;
    candidates.reserve(presets_.size());
    for (const AlignmentDatePreset& preset : presets_) {
      // Each preset is shown on its day in the display zone.
      const base::DateTime shown = displayDay(preset.date);
      // The picker's entry passes no date, yet it carries its shown day, which the handler below
      // needs for finding the preset again.
      candidates.push_back({preset.label, preset.pick ? std::nullopt : std::optional(shown), shown,
                            preset.moonIllumination, preset.pick});
    }
    const int year = static_cast<int>(platform::toSelectedTimeZone(inputs_.now).year());
    const std::optional<base::DateTime> chosen =
        inputs_.date ? std::optional(displayDay(*inputs_.date)) : std::nullopt;
    dateList_ = new AlignmentDateList(
        std::move(candidates), year, chosen,
        [this](const AlignDateCandidate& candidate) {
          // The list hands back a candidate, not an index. Label and day are compared together,
          // since two presets could fall on the same day.
          for (std::size_t i = 0; i < presets_.size(); ++i) {
            if (presets_[i].label == candidate.label && displayDay(presets_[i].date) == candidate.shownDate) {
              choosePreset(static_cast<int>(i));
              // Leaves at once, because the choice may have closed the sheet, and the loop would
              // go on reading presets_.
              return;
            }
          }
        },
        host);
    list_->addWidget(dateList_);
  } else {
    sourceList_ = new AlignmentCameraSourceList(
        [this](common::AlignCameraSource source) {
          if (inputs_.onCameraSourceChosen) inputs_.onCameraSourceChosen(source);
        },
        host);
    list_->addWidget(sourceList_);
  }
  list_->addStretch(1);
}

AlignmentFindPanel* buildAlignmentFindPanel(std::function<void(AlignCameraSource)> chooseCameraSource,
                                            std::function<void()> closeSheet, QWidget* parent) {
  const AlignmentState& state = alignmentState();
  AlignmentFindPanelInputs inputs;
  inputs.surfaceHeight = state.searchSurfaceHeight;
  // The camera's height less that of its surface: 12 and 10 leave 2 metres.
  inputs.cameraHeight = map::cameraHeight().value() - map::cameraSurfaceHeight().value();
  inputs.mode = state.mode;
  inputs.sunEvent = state.event && alignEventInfo(*state.event).target == AlignmentTarget::sun;
  inputs.dateLabel = state.searchDateLabel ? QString::fromStdString(*state.searchDateLabel) : QString();
  inputs.date = state.searchDate;
  // The current time and the planning time are read once, so an open panel does not follow either
  // of them.
  inputs.now = base::DateTime::now();
  inputs.planningTime = common::PlanningContext::instance().skyBodyPositions().time();
  inputs.onModeChanged = setAlignmentMode;
  // The state gets the new date before the sheet closes. A picked day is stored without a label, a
  // preset with its own.
  inputs.onDateChosen = [closeSheet](const AlignmentDatePreset& preset, std::optional<base::DateTime> picked) {
    if (picked) {
      applyAlignmentDate(picked, std::nullopt);
    } else {
      applyAlignmentDate(preset.date, preset.label.toStdString());
    }
    if (closeSheet) closeSheet();
  };
  inputs.onSurfaceHeightChanged = setAlignmentSearchSurfaceHeight;
  inputs.onCameraSourceChosen = std::move(chooseCameraSource);
  auto* panel = new AlignmentFindPanel(std::move(inputs), parent);
  return panel;
}

}  // namespace orvane::planning
