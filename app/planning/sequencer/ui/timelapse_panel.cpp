/*
 * Shows what a timelapse yields, frame count and clip length, for a chosen interval, shooting time
 * and frame rate. The choices live in state_; the widgets only display them, in a compact or a
 * standalone layout picked by the host's flag. Every change takes the same path: the change method
 * stores the value, passes it to its picker if there is one, and calls rebuild(), which recomputes
 * the figures, refreshes the layout in use and publishes the selection to the host. Widgets are
 * made at the first show, so their pointers are null before that, and those of the other layout
 * stay null.
 */
#include "planning/sequencer/ui/timelapse_panel.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/value_formatters.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/value_picker.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "planning/exposure/core/hyperlapse_plan.h"
#include "planning/exposure/ui/interval_entry_sheet.h"
#include "planning/exposure/ui/storage_estimate_card.h"
#include "planning/exposure/ui/storage_summary.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "planning/sequencer/interval_hint.h"
#include "planning/sequencer/ui/preview_in_vr_button.h"
#include "planning/sequencer/ui/schedule_auto_shoot_button.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The lookup result is dereferenced at once, so the context must be a widget for which messages
// can be found. That is why the constructor asks for no texts.
l10n::cards::Messages texts(const QWidget* context) {
  return l10n::cards::Messages(*common::appLocalizationsOf(context));
}

QString q(const std::string& text) { return QString::fromStdString(text); }

std::string localeOf(const QWidget* context) { return common::appLocalizationsOf(context)->localeName(); }

QString plain(double value) { return q(common::formatNumberCompact(value)); }

QString frameRateText(double fps) { return plain(fps) + QStringLiteral(" fps"); }

// Blanks around the entry are dropped first, so " 45 " is parsed as "45".
std::optional<double> parseEntry(const QString& text) { return parsePositiveNumber(text.trimmed().toStdString()); }

}  // namespace

// In seconds. The list is built once, at the first call, and the reference stays valid afterwards.
const std::vector<double>& TimelapsePanel::intervalValues() {
  static const std::vector<double> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 18, 20, 30, 45, 60};
  return values;
}

// In minutes: the last five entries are 2 to 6 whole hours. The standalone picker also takes typed
// values that are not listed here.
const std::vector<double>& TimelapsePanel::shootingTimeValues() {
  static const std::vector<double> values{1, 2, 5, 10, 20, 30, 40, 50, 60, 120, 180, 240, 300, 360};
  return values;
}

// In frames per second, kept as doubles because 23.976 and 29.97 are not whole numbers.
const std::vector<double>& TimelapsePanel::frameRateValues() {
  static const std::vector<double> values{23.976, 24, 25, 29.97, 30, 50, 60, 90, 120, 240};
  return values;
}

QWidget* buildTimelapseCalculatorToolPage() { return new TimelapsePanel; }

// Loads stored settings only and creates no widgets. The host inputs move into state_ and are read
// back through state_.host(); the listener may be empty, which publish() checks.
TimelapsePanel::TimelapsePanel(TimelapseHostInputs host, SelectionListener onSelection, QWidget* parent)
    : QWidget(parent), state_(std::move(host)), onSelection_(std::move(onSelection)) {
  setObjectName(QStringLiteral("timelapsePanel"));
  common::loadCameraBodyPrefs();
  common::restoreExposureSettings();
  state_.load();
}

void TimelapsePanel::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    // Set before build(), because build() ends in rebuild(), which fills the widgets only when
    // this flag is true. Set afterwards, the pills and tiles would first appear without their
    // figures.
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

QString TimelapsePanel::intervalText(double seconds) const { return plain(seconds) + QStringLiteral(" s"); }

// The speed-up is frame rate times interval, as each played frame stands for one interval of real
// time: 24 fps at 5 s gives "120x", and 23.976 fps at 10 s gives 239.76, shown as "240x". A hint
// follows after a space when there is one for the interval.
QString TimelapsePanel::intervalSubtitle(double seconds) const {
  QString line = QString::number(std::lround(state_.frameRate() * seconds)) + QStringLiteral("x");
  if (const std::optional<std::string> hint = intervalHint(texts(this), seconds)) line += ' ' + q(*hint);
  return line;
}

void TimelapsePanel::build() {
  const l10n::cards::Messages t = texts(this);
  const bool compact = state_.host().compact;
  std::vector<QWidget*> children = compact ? buildCompact() : buildStandalone();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(common::buildSectionCard(children,
                                             {.title = q(t.titleTimelapseCalculator()),
                                              .infoText = q(t.infoTimelapseCalculatorBody()),
                                              .headerShown = !compact,
                                              .inCard = !compact,
                                              .icon = "timelapse"},
                                             this));
  // Takes up the spare height, so the card stays at the top.
  column->addStretch(1);
  // Must come last: pills and result tiles are created without figures and get them here, and the
  // first selection goes out to the host.
  rebuild();
}

std::vector<QWidget*> TimelapsePanel::buildCompact() {
  std::vector<QWidget*> children;
  // Both pills get the same stretch, so a row 208 px wide gives each 100 px beside the gap of 8.
  // The pills are created under the panel and move into the row's holder here.
  const auto pillRow = [this](common::DropdownPill* left, common::DropdownPill* right) {
    auto* holder = new QWidget(this);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    left->setParent(holder);
    right->setParent(holder);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return holder;
  };
  const auto pill = [this](const char* name, std::string icon, std::function<void()> onTap) {
    auto* made =
        new common::DropdownPill({.onTap = std::move(onTap), .expand = true, .leadingIcon = std::move(icon)}, this);
    made->setObjectName(QString::fromLatin1(name));
    return made;
  };
  intervalPill_ = pill("timelapseIntervalPill", "timer", [this] { openIntervalChoice(); });
  // The empty callback leaves this pill without a tap action, since the shot count is a result and
  // not a choice. The clip pill below is made the same way.
  shotsPill_ = pill("timelapseShotsPill", "burst_mode", {});
  children.push_back(pillRow(intervalPill_, shotsPill_));
  children.push_back(gap(8, this));
  frameRatePill_ = pill("timelapseFrameRatePill", "speed", [this] { openFrameRateChoice(); });
  clipPill_ = pill("timelapseClipPill", "movie", {});
  children.push_back(pillRow(frameRatePill_, clipPill_));
  children.push_back(gap(10, this));
  summary_ = new StorageSummary(state_.figures().frames, this);
  summary_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  children.push_back(summary_);
  // Without a known window there is no Auto Shoot button and autoShoot_ stays null, which
  // rebuild() allows for.
  if (state_.knowsWindow()) {
    children.push_back(gap(8, this));
    autoShoot_ = scheduleAutoShootButtonHost(
        [panel = QPointer<TimelapsePanel>(this)]() -> std::optional<ShootScheduleRequest> {
          // The plan is worked out when the button asks for it, from the state at that moment. The
          // guarded pointer yields no plan once the panel is gone.
          if (!panel) return std::nullopt;
          return panel->state().autoShootPlan(texts(panel).titleTimelapseCalculator());
        },
        this);
    autoShoot_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    children.push_back(autoShoot_);
  }
  return children;
}

std::vector<QWidget*> TimelapsePanel::buildStandalone() {
  const l10n::cards::Messages t = texts(this);
  std::vector<QWidget*> children;

  common::ValuePickerParams<double> interval;
  interval.label = q(l10n::viviz::Messages(*common::appMessagesOf(this)).textInterval());
  interval.values = intervalValues();
  interval.value = state_.interval();
  // The label and subtitle are computed on request, and the subtitle reads the current frame rate
  // from state_.
  interval.labelOf = [this](const double& s) { return intervalText(s); };
  interval.sheetSubtitleOf = [this](const double& s) -> std::optional<QString> { return intervalSubtitle(s); };
  interval.onChanged = [this](const double& s) { changeInterval(s); };
  interval.onCentreTap = [this] { openIntervalEntry(); };
  interval.showTitle = true;
  intervalPicker_ = new common::ValuePicker<double>(std::move(interval), this);
  intervalPicker_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  intervalPicker_->setObjectName(QStringLiteral("timelapseIntervalPicker"));
  children.push_back(intervalPicker_);
  children.push_back(gap(6, this));

  if (state_.knowsWindow()) {
    // The host's window fixes the shooting time: shown, not chosen.
    durationRow_ = new common::LabeledValueRow(
        {.label = q(t.textShootingTime()),
         .value = q(common::formatCompactDuration(base::Duration::minutes(std::llround(state_.durationMinutes())),
                                                  localeOf(this)))},
        this);
    durationRow_->setObjectName(QStringLiteral("timelapseShootingTimeRow"));
    children.push_back(durationRow_);
  } else {
    common::ValuePickerParams<double> duration;
    duration.label = q(t.textShootingTime());
    duration.values = shootingTimeValues();
    duration.value = state_.durationMinutes();
    // The locale is copied into the formatter, so labelling a value needs no message lookup
    // through the panel.
    const std::string locale = localeOf(this);
    duration.labelOf = [locale](const double& minutes) {
      return q(common::formatCompactDuration(base::Duration::minutes(std::llround(minutes)), locale));
    };
    // Listed values read as compact durations, but a custom one is handled as a plain number of
    // minutes. This pair must keep to the same unit as shootingTimeValues().
    duration.customFormat = [](const double& minutes) { return plain(minutes); };
    duration.customParse = parseEntry;
    duration.onChanged = [this](const double& minutes) { changeDuration(minutes); };
    duration.showTitle = true;
    durationPicker_ = new common::ValuePicker<double>(std::move(duration), this);
    durationPicker_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    durationPicker_->setObjectName(QStringLiteral("timelapseShootingTimePicker"));
    children.push_back(durationPicker_);
  }
  children.push_back(gap(10, this));

  common::ValuePickerParams<double> rate;
  rate.label = q(t.textFrameRate());
  rate.values = frameRateValues();
  rate.value = state_.frameRate();
  rate.labelOf = [](const double& fps) { return frameRateText(fps); };
  rate.onChanged = [this](const double& fps) { changeFrameRate(fps); };
  rate.showTitle = true;
  frameRatePicker_ = new common::ValuePicker<double>(std::move(rate), this);
  frameRatePicker_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  frameRatePicker_->setObjectName(QStringLiteral("timelapseFrameRatePicker"));
  children.push_back(frameRatePicker_);
  children.push_back(buildToolDivider(this));

  auto* tiles = new QWidget(this);
  tiles->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout(tiles);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // Created with a title only; rebuild() supplies the value and its colour.
  framesTile_ = new common::ResultTile({.title = q(t.tlFrames())}, tiles);
  framesTile_->setObjectName(QStringLiteral("timelapseFramesTile"));
  clipTile_ = new common::ResultTile({.title = q(t.textClipLength())}, tiles);
  clipTile_->setObjectName(QStringLiteral("timelapseClipTile"));
  row->addWidget(framesTile_, 1);
  row->addWidget(clipTile_, 1);
  children.push_back(tiles);
  children.push_back(gap(10, this));

  storage_ = new StorageEstimateCard(state_.figures().frames, this);
  children.push_back(storage_);
  children.push_back(gap(12, this));

  // The selection is passed as a callback and not as a value, so it reflects the state at the time
  // of the call, not at build time.
  preview_ = new PreviewInVrButton(
      q(t.textPreviewInVr()), [this] { return state_.selection(); }, this);
  children.push_back(preview_);
  return children;
}

// Before the first show built_ is false, so a change made then touches no widgets and goes
// straight to publish().
void TimelapsePanel::rebuild() {
  const TimelapseFigures figures = state_.figures();
  const QString frames = QString::number(figures.frames);
  const QString clip = q(common::formatDurationHms(localeOf(this), figures.clipSeconds));
  if (built_ && state_.host().compact) {
    const l10n::cards::Messages t = texts(this);
    const QString interval = q(l10n::viviz::Messages(*common::appMessagesOf(this)).textInterval());
    intervalPill_->setLabel(interval + ' ' + intervalText(state_.interval()));
    shotsPill_->setLabel(q(t.seqShots()) + ' ' + frames);
    frameRatePill_->setLabel(frameRateText(state_.frameRate()));
    clipPill_->setLabel(clip);
    summary_->setFrameCount(figures.frames);
    if (autoShoot_ != nullptr) autoShoot_->rebuild();
  } else if (built_) {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    // setParams() gets a complete new set, so the title is carried over from the current one;
    // leaving it out would hand over an empty title.
    framesTile_->setParams(
        {.title = framesTile_->params().title, .value = frames, .valueColour = theme.colors().accent});
    clipTile_->setParams({.title = clipTile_->params().title, .value = clip, .valueColour = theme.colors().text});
    storage_->setFrameCount(figures.frames);
  }
  publish();
}

// Ends early without a listener, without a selection, or when state_ does not take the selection's
// signature as new, so a rebuild need not lead to a call to the host.
void TimelapsePanel::publish() {
  if (!onSelection_) return;
  const std::optional<ShootToolSelection> selection = state_.selection();
  if (!selection || !state_.takeNewSignature(*selection)) return;
  // After the frame that computed it, and only while the panel is still shown.
  QTimer::singleShot(0, this, [this, chosen = *selection] {
    if (isVisible() && onSelection_) onSelection_(chosen);
  });
}

// The picker, the entry sheet and the choice sheet all end here. The state is set first because
// the picker's subtitles and the figures are computed with it; the picker is null in the compact
// layout and before the first show.
void TimelapsePanel::changeInterval(double seconds) {
  state_.setInterval(seconds);
  if (intervalPicker_ != nullptr) intervalPicker_->setValue(seconds);
  rebuild();
}

// The picker is also null when the host's window fixes the shooting time.
void TimelapsePanel::changeDuration(double minutes) {
  state_.setDurationMinutes(minutes);
  if (durationPicker_ != nullptr) durationPicker_->setValue(minutes);
  rebuild();
}

void TimelapsePanel::changeFrameRate(double framesPerSecond) {
  state_.setFrameRate(framesPerSecond);
  if (frameRatePicker_ != nullptr) frameRatePicker_->setValue(framesPerSecond);
  // The interval subtitles show the speed-up, which follows the frame rate.
  rebuild();
}

void TimelapsePanel::openIntervalEntry() {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  const common::DurationUnitLabels units = common::durationUnitLabels(localeOf(this));
  showIntervalEntrySheet(this, {.valueLabel = [this](double s) { return intervalText(s); },
                                .onChosen =
                                    [panel = QPointer<TimelapsePanel>(this)](double s) {
                                      // The sheet may answer after the panel is gone; the choice
                                      // is then dropped.
                                      if (panel) panel->changeInterval(s);
                                    },
                                .values = intervalValues(),
                                .title = q(viviz.textInterval()),
                                .units = {{q(units.second), 1}, {q(units.minute), 60}},
                                .current = state_.interval()});
}

void TimelapsePanel::openIntervalChoice() {
  const QPointer<TimelapsePanel> panel(this);
  // The sheet runs detached, so this method returns without waiting for a choice. The answer
  // arrives through the callback, which ignores it if the panel has been destroyed or hidden
  // meanwhile.
  platform::runDetached(common::showValueChoiceSheet<double>(
      this, state_.interval(), [this](const double& s) { return intervalText(s); },
      [panel](const double& s) {
        if (panel && panel->isVisible()) panel->changeInterval(s);
      },
      q(l10n::viviz::Messages(*common::appMessagesOf(this)).textInterval()), intervalValues(),
      [this](const double& s) -> std::optional<QString> { return intervalSubtitle(s); }));
}

// Works as the interval choice does, ending in changeFrameRate(), but without subtitles.
void TimelapsePanel::openFrameRateChoice() {
  const QPointer<TimelapsePanel> panel(this);
  platform::runDetached(common::showValueChoiceSheet<double>(
      this, state_.frameRate(), [](const double& fps) { return frameRateText(fps); },
      [panel](const double& fps) {
        if (panel && panel->isVisible()) panel->changeFrameRate(fps);
      },
      q(texts(this).textFrameRate()), frameRateValues()));
}

// The tile holds the bare number, so its shown text is returned. The compact pill's label also
// carries the word for shots, so there the number is taken from the figures again. Empty before
// the first show.
QString TimelapsePanel::framesText() const {
  if (framesTile_ != nullptr) return framesTile_->params().value;
  return shotsPill_ != nullptr ? QString::number(state_.figures().frames) : QString();
}

// Unlike the shots pill, the clip pill's label is the clip length alone and can be returned as it
// is.
QString TimelapsePanel::clipText() const {
  if (clipTile_ != nullptr) return clipTile_->params().value;
  return clipPill_ != nullptr ? clipPill_->params().label : QString();
}

}  // namespace orvane::planning
