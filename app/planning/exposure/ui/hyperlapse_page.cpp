#include "planning/exposure/ui/hyperlapse_page.h"

#include <QDate>
#include <QPointer>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>
#include <cmath>

#include "base/duration.h"
#include "common/context/planning_context.h"
#include "common/format/length_formatters.h"
#include "common/format/small_values.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/dialogs/time_of_day_picker.h"
#include "common/widgets/sheets/value_picker.h"
#include "planning/exposure/ui/tool_page_choosers.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QString plain(double value) { return QString::fromStdString(formatPlainNumber(value)); }

bool usUnits() { return common::usesImperialUnits(); }

struct PickerSpec {
  const char* labelKey;
  std::vector<double> values;
  double value;
  std::function<QString(double)> text;
  std::function<void(double)> onChanged;
  double step;
  const char* name;
};

common::ValuePicker<double>* picker(QWidget* page, const PickerSpec& spec) {
  common::ValuePickerParams<double> params;
  params.label = viewMessage(page, spec.labelKey);
  params.values = spec.values;
  params.value = spec.value;
  params.labelOf = [text = spec.text](const double& v) { return text(v); };
  params.customFormat = [](const double& v) { return plain(v); };
  params.customParse = [](const QString& text) { return parsePositiveNumber(text.toStdString()); };
  params.customStep = spec.step;
  params.onChanged = [onChanged = spec.onChanged](const double& v) { onChanged(v); };
  auto* view = new common::ValuePicker<double>(std::move(params), page);
  view->setObjectName(spec.name);
  return view;
}

}  // namespace

HyperlapsePage::HyperlapsePage(QWidget* parent) : QWidget(parent) {
  setObjectName("hyperlapsePage");
  state_.restore();
}

void HyperlapsePage::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

base::DateTime HyperlapsePage::startTime() const {
  return state_.startTimeOr(common::PlanningContext::instance().currentPlanningTime().toLocal());
}

void HyperlapsePage::build() {
  std::vector<QWidget*> children;
  distance_ = new common::BoundNumberField(
      {.label = viewMessage(this, "hl_track_distance"),
       .unit = QStringLiteral("km"),
       .initialText = QString::fromStdString(state_.distanceText()),
       .onChanged =
           [this](std::optional<double>) {
             state_.onDistanceTextChanged(distance_->input()->text().trimmed().toStdString());
             rebuild();
           },
       .step = 0.001,
       .presets = {0.1, 0.2, 0.5, 1, 2, 5, 10},
       .presetLabel = [](double km) { return QString::fromStdString(common::formatDistanceKm(km)); },
       .presetCurrent = state_.inputs().distanceKm},
      this);
  distance_->setObjectName("distanceField");
  distance_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  children.push_back(distance_);
  children.push_back(gap(8, this));

  children.push_back(caption(viewMessage(this, "text_start_time"), this));
  startButton_ = new QPushButton(this);
  startButton_->setObjectName("startTimeButton");
  startButton_->setCursor(Qt::PointingHandCursor);
  startButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(startButton_, &QPushButton::clicked, this, [this] { platform::runDetached(chooseHyperlapseStart()); });
  children.push_back(startButton_);
  children.push_back(gap(8, this));

  auto* mode = new common::SegmentedPicker<HyperlapseMode>(
      state_.inputs().mode, {HyperlapseMode::shootingTime, HyperlapseMode::moveDistance},
      [this](const HyperlapseMode& m) {
        return viewMessage(this, m == HyperlapseMode::shootingTime ? "hl_mode_shoot_time" : "hl_mode_move_frame");
      },
      [this](const HyperlapseMode& m) {
        state_.setMode(m);
        rebuild();
      },
      this);
  mode->setObjectName("modePicker");
  mode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  children.push_back(mode);

  const auto column = [this](QVBoxLayout*& layout) {
    auto* box = new QWidget(this);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    return box;
  };
  children.push_back(column(pickers_));
  children.push_back(buildToolDivider(this));
  children.push_back(column(results_));

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(common::buildSectionCard(
      children, {.title = viewMessage(this, "hl_title"), .infoText = viewMessage(this, "hl_guide"), .icon = "route"},
      this));
  page->addStretch(1);
  rebuild();
}

void HyperlapsePage::rebuild() {
  startButton_->setText(QString::fromStdString(formatHyperlapseStartTime(startTime())) + QStringLiteral("  ✎"));
  const HyperlapseInputs& in = state_.inputs();
  clearLayout(pickers_);
  QWidget* box = pickers_->parentWidget();
  std::vector<PickerSpec> specs;
  specs.push_back({"hl_shooting_interval", {1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 30, 45, 60}, in.intervalSec,
                   [](double s) { return plain(s) + " s"; },
                   [this](double s) { state_.setIntervalSec(s), rebuild(); }, 0.1, "intervalPicker"});
  if (in.mode == HyperlapseMode::shootingTime) {
    specs.push_back({"text_shooting_time", {5, 10, 15, 20, 30, 45, 60, 90, 120, 180, 240, 360}, in.durationMin,
                     [this](double m) {
                       const auto minutes = static_cast<std::int64_t>(std::llround(m));
                       return QString::fromStdString(common::formatDurationText(this, base::Duration({.minutes = minutes})));
                     },
                     [this](double m) { state_.setDurationMin(m), rebuild(); }, 0.1, "durationPicker"});
  } else {
    specs.push_back({"hl_move_per_frame", {0.5, 1, 2, 3, 5, 8, 10, 15, 20, 30, 50}, in.moveMeters,
                     [](double m) { return QString::fromStdString(formatMoveDistance(m, usUnits())); },
                     [this](double m) { state_.setMoveMeters(m), rebuild(); }, 0.01, "movePicker"});
  }
  specs.push_back({"text_frame_rate", {23.976, 24, 25, 29.97, 30, 50, 60, 90, 120, 240}, in.fps,
                   [](double f) { return plain(f) + " fps"; }, [this](double f) { state_.setFps(f), rebuild(); }, 0.1,
                   "fpsPicker"});
  for (const PickerSpec& spec : specs) {
    pickers_->addWidget(caption(viewMessage(this, spec.labelKey), box));
    pickers_->addWidget(picker(this, spec));
  }

  const HyperlapseResult r = state_.result();
  const std::string locale = common::appLocalizationsOf(this)->localeName();
  shown_.frames = QString::number(r.frames);
  shown_.spacing = QString::fromStdString(formatMoveDistance(r.spacingMeters, usUnits()));
  shown_.speed = QString::fromStdString(common::formatSpeed(r.speedKmh));
  shown_.clip = QString::fromStdString(common::formatDurationHms(locale, r.clipSeconds));
  shown_.shooting = QString::fromStdString(common::formatDurationHms(locale, r.shootSeconds));
  clearLayout(results_);
  QWidget* results = results_->parentWidget();
  const auto tile = [this, results](const char* key, const QString& value, const char* name) {
    auto* view = new common::ResultTile({.title = viewMessage(this, key), .value = value}, results);
    view->setObjectName(name);
    return view;
  };
  results_->addWidget(common::buildEvenRow(
      {tile("hl_frames", shown_.frames, "framesTile"), tile("hl_move_per_frame", shown_.spacing, "spacingTile")},
      results));
  results_->addWidget(common::buildEvenRow(
      {tile("hl_avg_speed", shown_.speed, "speedTile"), tile("text_clip_length", shown_.clip, "clipTile")}, results));
  auto* shooting = new common::LabeledValueRow(
      {.label = viewMessage(this, "text_shooting_time"), .value = shown_.shooting, .emphasised = true}, results);
  shooting->setObjectName("shootingRow");
  results_->addWidget(shooting);
}

QCoro::Task<> HyperlapsePage::chooseHyperlapseStart() {
  QPointer<HyperlapsePage> self(this);
  co_await pickDateAndTimeWithinFiveYears(this, startTime(), [self](base::DateTime start) {
    if (!self) return;
    self->state_.setStartTime(start);
    self->rebuild();
  });
}

}  // namespace orvane::planning
