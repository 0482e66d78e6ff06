#include "planning/alignment/ui/alignment_find_panel.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

CivilDay dayOf(const base::ZonedDateTime& t) { return {static_cast<int>(t.year()), t.month(), t.day()}; }

base::DateTime midnightOf(const CivilDay& day) {
  return platform::toSelectedTimeZoneWallClock(base::WallClock{day.year, day.month, day.day});
}

QString dayText(const base::DateTime& date, int year) {
  const base::ZonedDateTime zoned = platform::toSelectedTimeZone(date);
  const QDate qdate(static_cast<int>(zoned.year()), zoned.month(), zoned.day());
  const QString format = zoned.year() == year ? QStringLiteral("ddd d MMM") : QStringLiteral("ddd d MMM yyyy");
  return QLocale().toString(qdate, format);
}

// A list row: label, detail, and a check circle when selected.
QPushButton* listRow(const QString& label, const QString& detail, const QString& icon, bool selected,
                     QWidget* parent) {
  const auto& colours = platform::ui::Theme::of(parent).colors();
  auto* row = new QPushButton(parent);
  row->setCheckable(true);
  row->setChecked(selected);
  row->setCursor(Qt::PointingHandCursor);
  row->setMinimumHeight(44);
  row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; border-radius: 18px; "
                                    "padding: 3px 16px 3px 18px; color: %1; }"
                                    "QPushButton:checked { background: %2; }")
                         .arg(colours.text.name(), colours.accentSoft.name(QColor::HexArgb)));
  row->setText(detail.isEmpty() ? label : label + QStringLiteral("  ·  ") + detail);
  row->setFont(platform::ui::Theme::of(parent).font(1.15, 600));
  if (!icon.isEmpty()) row->setIcon(QIcon(platform::ui::materialIconPixmap(icon.toStdString(), colours.accent, 20)));
  row->setAccessibleName(label);
  return row;
}

}  // namespace

std::vector<AlignmentDatePreset> buildAlignmentDatePresets(const QWidget* context, const base::DateTime& planningTime,
                                                           const base::DateTime& now, bool sunEvent) {
  AlignmentDateClock clock;
  clock.dayOfInstant = [](std::int64_t ms) {
    return dayOf(platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms, true)));
  };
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
    button->setAutoExclusive(true);
    button->setMinimumHeight(38);
    button->setIcon(QIcon(platform::ui::materialIconPixmap(info.icon, colours.text, 18)));
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; padding: 6px 12px; color: %2; }"
                                         "QPushButton:checked { background: %3; color: %4; }")
                              .arg(colours.border.name(), colours.text.name(), colours.accent.name(),
                                   colours.accentInk.name()));
    connect(button, &QPushButton::clicked, this, [this, mode] { selectMode(mode); });
    segments->addWidget(button, 1);
    return button;
  };
  spotsButton_ = segment(AlignMode::byDate);
  datesButton_ = segment(AlignMode::byCamera);
  (mode_ == AlignMode::byDate ? spotsButton_ : datesButton_)->setChecked(true);
  column->addLayout(segments);

  surfaceRow_ = new QWidget(this);
  auto* surface = new QHBoxLayout(surfaceRow_);
  surface->setContentsMargins(20, 0, 20, 8);
  auto* surfaceLabel = new QLabel(alignText(this, "align_surface_height"), surfaceRow_);
  surfaceLabel->setFont(theme.font(1.0));
  surface->addWidget(surfaceLabel, 1);
  surfaceField_ = new QDoubleSpinBox(surfaceRow_);
  surfaceField_->setRange(0, 1000);
  surfaceField_->setDecimals(1);
  surfaceField_->setSuffix(QStringLiteral(" m"));
  surfaceField_->setValue(surfaceHeight_);
  connect(surfaceField_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
    surfaceHeight_ = value;
    if (inputs_.onSurfaceHeightChanged) inputs_.onSurfaceHeightChanged(value);
  });
  surface->addWidget(surfaceField_);
  column->addWidget(surfaceRow_);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* listHost = new QWidget(scroll);
  list_ = new QVBoxLayout(listHost);
  list_->setContentsMargins(8, 0, 8, 12);
  list_->setSpacing(2);
  scroll->setWidget(listHost);
  column->addWidget(scroll, 1);
  rebuildList();
}

QAbstractButton* AlignmentFindPanel::modeButton(AlignMode mode) const {
  return mode == AlignMode::byDate ? spotsButton_ : datesButton_;
}

std::vector<QAbstractButton*> AlignmentFindPanel::listRows() const {
  std::vector<QAbstractButton*> rows;
  for (int i = 0; i < list_->count(); ++i) {
    if (auto* button = qobject_cast<QAbstractButton*>(list_->itemAt(i)->widget())) rows.push_back(button);
  }
  return rows;
}

void AlignmentFindPanel::selectMode(AlignMode mode) {
  mode_ = mode;
  modeButton(mode)->setChecked(true);
  rebuildList();
  if (inputs_.onModeChanged) inputs_.onModeChanged(mode);
}

void AlignmentFindPanel::choosePreset(int index) {
  if (index < 0 || index >= static_cast<int>(presets_.size())) return;
  const AlignmentDatePreset preset = presets_[static_cast<std::size_t>(index)];
  if (!preset.pick) {
    if (inputs_.onDateChosen) inputs_.onDateChosen(preset, std::nullopt);
    return;
  }
  const base::ZonedDateTime planning = platform::toSelectedTimeZone(inputs_.planningTime);
  const QDate initial(static_cast<int>(planning.year()), planning.month(), planning.day());
  const QDate first(initial.year() - 5, 1, 1), last(initial.year() + 10, 1, 1);
  platform::runDetached([](QPointer<AlignmentFindPanel> panel, AlignmentDatePreset preset, QDate initial, QDate first,
                           QDate last) -> QCoro::Task<> {
    const std::optional<QDate> picked = co_await common::showDatePickerDialog(panel, initial, first, last);
    if (!panel || !picked || !panel->inputs_.onDateChosen) co_return;
    panel->inputs_.onDateChosen(preset, midnightOf({picked->year(), picked->month(), picked->day()}));
  }(QPointer(this), preset, initial, first, last));
}

void AlignmentFindPanel::rebuildList() {
  while (QLayoutItem* item = list_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();  // gone at once; deleted once its own event (a tap on it) has ended
      widget->deleteLater();
    }
    delete item;
  }
  surfaceRow_->setVisible(mode_ == AlignMode::byDate);
  QWidget* host = list_->parentWidget();
  if (mode_ == AlignMode::byDate) {
    const int year = static_cast<int>(platform::toSelectedTimeZone(inputs_.now).year());
    const std::optional<base::ZonedDateTime> chosen =
        inputs_.date ? std::optional(platform::toSelectedTimeZone(*inputs_.date)) : std::nullopt;
    for (std::size_t i = 0; i < presets_.size(); ++i) {
      const AlignmentDatePreset& preset = presets_[i];
      const base::ZonedDateTime day = platform::toSelectedTimeZone(preset.date);
      const bool selected = !preset.pick && chosen && chosen->year() == day.year() && chosen->month() == day.month() &&
                            chosen->day() == day.day() &&
                            (inputs_.dateLabel.isEmpty() || inputs_.dateLabel == preset.label);
      QString detail = preset.pick ? QString() : dayText(preset.date, year);
      if (preset.moonIllumination) detail += QStringLiteral(" · ☾ %1%").arg(std::lround(*preset.moonIllumination));
      auto* row = listRow(preset.label, detail, preset.pick ? "edit_calendar" : QString(), selected, host);
      connect(row, &QPushButton::clicked, this, [this, i] { choosePreset(static_cast<int>(i)); });
      list_->addWidget(row);
    }
  } else {
    const struct {
      AlignCameraSource source;
      const char* key;
      const char* icon;
    } sources[] = {{AlignCameraSource::cameraPin, "align_source_current_pin", "photo_camera"},
                   {AlignCameraSource::landmarkSpot, "align_source_known_spots", "place"},
                   {AlignCameraSource::marker, "align_source_markers", "bookmark"},
                   {AlignCameraSource::lookout, "align_source_lookouts", "landscape"}};
    for (const auto& entry : sources) {
      auto* row = listRow(alignText(this, entry.key), {}, entry.icon, false, host);
      connect(row, &QPushButton::clicked, this, [this, source = entry.source] {
        if (inputs_.onCameraSourceChosen) inputs_.onCameraSourceChosen(source);
      });
      list_->addWidget(row);
    }
  }
  list_->addStretch(1);
}

AlignmentFindPanel* buildAlignmentFindPanel(std::function<void(AlignCameraSource)> chooseCameraSource,
                                            std::function<void()> closeSheet, QWidget* parent) {
  const AlignmentState& state = alignmentState();
  AlignmentFindPanelInputs inputs;
  inputs.surfaceHeight = state.searchSurfaceHeight;
  inputs.mode = state.mode;
  inputs.sunEvent = state.event && alignEventInfo(*state.event).target == AlignmentTarget::sun;
  inputs.dateLabel = state.searchDateLabel ? QString::fromStdString(*state.searchDateLabel) : QString();
  inputs.date = state.searchDate;
  inputs.now = base::DateTime::now();
  inputs.planningTime = common::PlanningContext::instance().skyBodyPositions().time();
  inputs.onModeChanged = setAlignmentMode;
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
