/*
 * Edits an interval capture schedule one field at a time, with a segment row to pick the field and
 * a wheel to set its value. A wheel change or a picked time makes an altered copy of the schedule
 * and passes it to the storeSchedule callback; the panel's own copy changes only when setFields is
 * called. Both setFields and selectField end in build, which replaces the whole content. The
 * pointers to the wheel and buttons are therefore valid only until the next build.
 */
#include "camera/remote/ui/interval_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "camera/capture/capture_run_controller.h"
#include "camera/capture/core/schedule_time_picks.h"
#include "camera/capture/ui/time_of_day_dialog.h"
#include "camera/remote/core/interval_field_choices.h"
#include "camera/remote/ui/exposure_panel_header.h"
#include "camera/remote/ui/interval_schedule_summary.h"
#include "camera/ui/camera_panel_controls.h"
#include "common/format/value_formatters.h"
#include "common/l10n/feature_texts.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/value_picker.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

using Picker = common::ValuePicker<std::int64_t>;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Both ends are included, so the list holds one value more than the maximum.
std::vector<std::int64_t> wholeSeconds() {
  std::vector<std::int64_t> values;
  for (std::int64_t s = 0; s <= kIntervalWheelMaxSeconds; ++s) values.push_back(s);
  return values;
}

std::string gapHint(const l10n::cards::Messages& texts, double gapSeconds) {
  // A gap without a hint becomes 0, which lands in the default case and gives an empty string;
  // buildWheel then adds no note.
  switch (gapHintSeconds(gapSeconds).value_or(0)) {
    case 1:
      return texts.ridizuIntervalHint1();
    case 3:
      return texts.ridizuIntervalHint3();
    case 5:
      return texts.ridizuIntervalHint5();
    case 10:
      return texts.ridizuIntervalHint10();
    case 15:
      return texts.ridizuIntervalHint15();
    case 30:
      return texts.ridizuIntervalHint30();
    case 60:
      return texts.ridizuIntervalHint60();
    default:
      return {};
  }
}

}  // namespace

IntervalPanel::IntervalPanel(IntervalPanelFields fields, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("intervalPanel"));
  // The layout has to exist before setFields, because build adds the surface to it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  setFields(std::move(fields));
}

void IntervalPanel::setFields(IntervalPanelFields fields) {
  fields_ = std::move(fields);
  const std::int64_t frames = fields_.schedule.frameCount;
  // Recomputed only when the count is not among them, so a chosen preset
  // keeps a custom count offered.
  if (frameCounts_.empty() || std::find(frameCounts_.begin(), frameCounts_.end(), frames) == frameCounts_.end()) {
    // The list is empty on the first call, so it is always filled here before build uses it.
    // Later, if it holds a custom 137 and the count becomes a listed 100, the search succeeds and
    // 137 stays on the wheel.
    frameCounts_ = camera::frameCountChoices(frames);
  }
  build();
}

void IntervalPanel::selectField(IntervalField field) {
  // Choosing the current field again changes nothing, so the wheel is not rebuilt.
  if (field == selected_) return;
  selected_ = field;
  build();
}

// The clock can be supplied through the fields; otherwise the system time is used.
base::DateTime IntervalPanel::now() const { return fields_.now ? fields_.now() : base::DateTime::now(); }

// Does not touch fields_, so a choice made before the next setFields still starts from the old
// schedule.
void IntervalPanel::store(const CaptureSchedule& schedule) {
  if (fields_.storeSchedule) fields_.storeSchedule(schedule);
}

void IntervalPanel::chooseDelay(std::int64_t seconds) {
  // A delay and a fixed start time are two ways to say when to begin, so setting one clears the
  // other. The frames are then fitted again, because moving the start changes how many fit before
  // an end time.
  store(fitFramesToEndTime(
      copyCaptureSchedule(fields_.schedule, {.startDelaySeconds = seconds, .clearStartTime = true}), now()));
}

void IntervalPanel::chooseGap(std::int64_t seconds) {
  // A longer or shorter gap changes how many frames fit before an end time, hence the refit. The
  // wheel counts whole seconds while the schedule keeps a double.
  store(fitFramesToEndTime(copyCaptureSchedule(fields_.schedule, {.gapSeconds = static_cast<double>(seconds)}), now()));
}

void IntervalPanel::chooseExposure(std::int64_t seconds) {
  // The exposure goes through the same refit as the gap, so a set end time stays in step with the
  // frame count.
  store(fitFramesToEndTime(copyCaptureSchedule(fields_.schedule, {.exposureSeconds = seconds}), now()));
}

void IntervalPanel::chooseFrameCount(std::int64_t frames) {
  // An explicit count replaces the end time. Clearing it, with no refit, keeps the chosen number
  // from being overridden by a fit.
  store(copyCaptureSchedule(fields_.schedule, {.frameCount = frames, .clearEndTime = true}));
}

QCoro::Task<> IntervalPanel::pickStartTime() {
  // The panel can be destroyed while the picker is open, so the coroutine tracks it through a
  // guarded pointer.
  const QPointer<IntervalPanel> self(this);
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const base::DateTime initial = startTimePickInitial(fields_.schedule, now());
  const std::optional<base::DateTime> picked = fields_.pickTime
                                                   ? co_await fields_.pickTime(initial, q(texts.textStart()))
                                                   : co_await pickTimeOfDay(this, initial, q(texts.textStart()));
  // The guarded pointer is tested before isVisible, which would otherwise run on a destroyed
  // panel. A cancelled pick, or a panel hidden meanwhile, stores nothing.
  if (!picked || !self || !isVisible()) co_return;
  // Reads the schedule after the wait, so changes that arrived while the picker was open are kept.
  store(scheduleWithPickedStart(fields_.schedule, *picked));
}

QCoro::Task<> IntervalPanel::pickEndTime() {
  // Fitting frames to an end time needs a real interval between them, so below 1 ms the picker
  // does not open at all.
  if (captureFrameInterval(fields_.schedule) < base::Duration::milliseconds(1)) co_return;
  const QPointer<IntervalPanel> self(this);
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const base::DateTime initial = endTimePickInitial(fields_.schedule, now());
  const std::optional<base::DateTime> picked = fields_.pickTime
                                                   ? co_await fields_.pickTime(initial, q(texts.textEnd()))
                                                   : co_await pickTimeOfDay(this, initial, q(texts.textEnd()));
  // The same checks as for the start time, and in the same order, since members may be used only
  // once the panel is known to exist.
  if (!picked || !self || !isVisible()) co_return;
  // Moved on by whole days until after the start, frames fitted to it.
  store(scheduleWithPickedEnd(fields_.schedule, *picked, now()));
}

void IntervalPanel::build() {
  if (surface_) {
    // Out of the panel at once, freed later: the rebuild may come from one of its wheels.
    surface_->setParent(nullptr);
    surface_->deleteLater();
  }
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  // In the panel from the start: the segment row reads its texts from the tree.
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 8, 16, 0);
  column->setSpacing(6);
  column->addWidget(new ExposurePanelHeader({"timer",
                                             texts.ridizuIntervalTitle(),
                                             [close = fields_.closePanels] {
                                               if (close) close();
                                             },
                                             {}},
                                            content));
  // The old button leaves with the old surface, so the pointer is cleared in case no new one is
  // made.
  autoExposure_ = nullptr;
  if (fields_.staffTools) {
    autoExposure_ = new QPushButton(q(texts.adaptiveTlOpen()), content);
    autoExposure_->setObjectName(QStringLiteral("autoExposureTimelapse"));
    autoExposure_->setIcon(
        platform::ui::materialQIcon("auto_awesome", platform::ui::Theme::of(this).colors().accent, 18));
    autoExposure_->setFlat(true);
    // Judged once per build: the button is off while a run is active and on when there is no run.
    // A change in the run shows after the next rebuild.
    autoExposure_->setEnabled(!(fields_.run && captureRunActive(*fields_.run)));
    connect(autoExposure_, &QPushButton::clicked, this, [open = fields_.openAutoExposureTimelapse] {
      if (open) open();
    });
    column->addWidget(autoExposure_, 0, Qt::AlignLeft);
  }
  segments_ = new IntervalSegmentRow(
      selected_, fields_.schedule,
      [self = QPointer<IntervalPanel>(this)](IntervalField field) {
        // After the tap's own event: the rebuild replaces the tapped segment.
        if (self)
          QMetaObject::invokeMethod(
              self,
              [self, field] {
                if (self) self->selectField(field);
              },
              Qt::QueuedConnection);
      },
      content);
  column->addWidget(segments_);
  column->addWidget(buildWheel(content));
  // The text is computed against the current time during the build and is not refreshed between
  // builds.
  auto* summary = new QLabel(q(intervalScheduleSummary(fields_.schedule, now(), this)), content);
  summary->setObjectName(QStringLiteral("intervalSummary"));
  summary->setWordWrap(true);
  summary->setAlignment(Qt::AlignLeft);
  QFont small = summary->font();
  small.setPixelSize(12);
  summary->setFont(small);
  QPalette dim = summary->palette();
  dim.setColor(QPalette::WindowText, platform::ui::Theme::of(this).colors().dimText);
  summary->setPalette(dim);
  column->addWidget(summary);
  column->addSpacing(8);
  auto* surface = new CameraPanelSurface(content, this);
  layout()->addWidget(surface);
  surface->show();
  // Remembered so that the next build can take this surface out before adding its own.
  surface_ = surface;
}

// Builds the wheel for the selected field. The switch fills in the values, current value, labels
// and change handler, and the shared code below it makes the widgets. Only the delay and shots
// fields add a clock button, and only the interval field can add a hint.
QWidget* IntervalPanel::buildWheel(QWidget* parent) {
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages texts(*catalogue);
  const std::string locale = catalogue->localeName();
  const CaptureSchedule& schedule = fields_.schedule;
  // The label functions move into the wheel and outlive this call, so they capture the locale and
  // catalogue by value, not by reference.
  const auto duration = [locale](const std::int64_t& seconds) {
    return q(common::formatDurationHms(locale, static_cast<double>(seconds)));
  };
  common::ValuePickerParams<std::int64_t> params;
  params.customStep = 0.1;
  params.showTitle = true;
  std::string key;
  std::string hint;
  bool timeAction = false;
  switch (selected_) {
    case IntervalField::delay:
      key = "ridizu_iv_delay";
      params.label = q(texts.ridizuIntervalDelay());
      params.values.assign(kIntervalDelayChoices.begin(), kIntervalDelayChoices.end());
      // The schedule's value goes through a helper that gives the wheel its value, here and in the
      // other cases.
      params.value = delayWheelValue(schedule.startDelaySeconds);
      params.labelOf = duration;
      // This handler may end in a rebuild while the wheel is still in its own event, which is why
      // build frees the old surface later and not at once.
      params.onChanged = [this](const std::int64_t& v) { chooseDelay(v); };
      timeAction = true;
      break;
    case IntervalField::interval:
      key = "ridizu_iv_interval";
      params.label = q(texts.ridizuIntervalInterval());
      params.values = wholeSeconds();
      params.value = gapWheelValue(schedule.gapSeconds);
      params.labelOf = [catalogue](const std::int64_t& v) {
        return q(common::intervalLabel(*catalogue, static_cast<double>(v)));
      };
      params.onChanged = [this](const std::int64_t& v) { chooseGap(v); };
      hint = gapHint(texts, schedule.gapSeconds);
      break;
    case IntervalField::hold:
      key = "ridizu_iv_hold";
      params.label = q(texts.textExposureTime());
      params.values = wholeSeconds();
      params.value = holdWheelValue(schedule.exposureSeconds);
      params.labelOf = duration;
      params.onChanged = [this](const std::int64_t& v) { chooseExposure(v); };
      break;
    case IntervalField::shots: {
      key = "ridizu_iv_shots";
      params.label = q(texts.ridizuIntervalShots());
      params.values = frameCounts_;
      // Takes the same list the wheel is given, so the value is worked out against the counts on
      // offer.
      params.value = shotsWheelValue(schedule.frameCount, frameCounts_);
      // Zero or less means no limit and shows as the infinity sign, with the word for unlimited
      // below it; 25 shows as plain 25.
      params.labelOf = [](const std::int64_t& v) { return v <= 0 ? QStringLiteral("∞") : QString::number(v); };
      params.sublabelOf = [unlimited = q(texts.ridizuIntervalUnlimited())](const std::int64_t& v) {
        return v <= 0 ? unlimited : QString();
      };
      params.onChanged = [this](const std::int64_t& v) { chooseFrameCount(v); };
      timeAction = true;
      break;
    }
  }
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 8);
  column->setSpacing(4);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  wheel_ = new Picker(std::move(params), box);
  // The key names the wheel, and with a suffix its clock button: ridizu_iv_shots and
  // ridizu_iv_shots_time.
  wheel_->setObjectName(q(key));
  row->addWidget(wheel_, 1);
  // Stays null for the interval and hold fields, which have no matching time of day.
  timeButton_ = nullptr;
  if (timeAction) {
    // With a clock button present the field is either delay, which sets the start, or shots, which
    // sets the end.
    const bool start = selected_ == IntervalField::delay;
    timeButton_ = new QPushButton(box);
    timeButton_->setObjectName(q(key + "_time"));
    timeButton_->setToolTip(q(start ? texts.textStart() : texts.textEnd()));
    timeButton_->setIcon(platform::ui::materialQIcon("schedule", Qt::white, 22));
    timeButton_->setIconSize(QSize(22, 22));
    timeButton_->setFixedSize(40, 40);
    timeButton_->setFlat(true);
    timeButton_->setCursor(Qt::PointingHandCursor);
    // Captured by value, which stays right because a change of field builds a new button. The
    // click handler cannot await, so the picker coroutine runs detached.
    connect(timeButton_, &QPushButton::clicked, this,
            [this, start] { platform::runDetached(start ? pickStartTime() : pickEndTime()); });
    row->addWidget(timeButton_, 0, Qt::AlignVCenter);
  }
  column->addLayout(row);
  if (!hint.empty()) {
    auto* note = new QLabel(q(hint), box);
    note->setObjectName(QStringLiteral("ridizu_iv_hint"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, platform::ui::Theme::of(this).colors().dimText);
    note->setPalette(palette);
    column->addWidget(note);
  }
  return box;
}

}  // namespace orvane::camera
