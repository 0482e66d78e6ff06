/*
 * Turns the page's tool arguments into the inputs of the sequence and timelapse panels, and the
 * sequence's results into viewfinder selections. Both panels take their start and length from the
 * same window conversion, which reads wall-clock values of the display zone, while the key time
 * arrives as an instant and skips it. Titles and labels need a message scope above the widget and
 * stay empty without one. Nothing here runs until the registration at the end has installed the
 * two builders, which then compute fresh inputs for each panel they create.
 */
#include "planning/ephemeris/timelapse/ui/ephemeris_shoot_panels.h"

#include <QPointer>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/timelapse/core/timelapse_preset.h"
#include "planning/sequencer/shoot_tool_preview.h"
#include "planning/sequencer/ui/timelapse_panel.h"

namespace orvane::planning {

using base::DateTime;

namespace {

// The page holds its window as wall-clock readings of the display zone.
DateTime instantOfReading(const QDateTime& reading) {
  return platform::toSelectedTimeZoneWallClock(DateTime::fromMillisecondsSinceEpoch(reading.toMSecsSinceEpoch()));
}

// The label key says which of the two catalogues holds its text. The looked-up messages are
// dereferenced unchecked, so both callers test hasMessages first.
std::string presetLabel(TimelapsePreset preset, const QWidget* context) {
  const TimelapseLabelKey label = timelapsePresetLabelKey(preset);
  const auto& messages = label.cards ? common::appLocalizationsOf(context) : common::appMessagesOf(context);
  return messages->message(label.key);
}

// A missing name and a name that matches no preset both come out as none, so callers need a single
// check.
std::optional<TimelapsePreset> presetNamed(const std::optional<std::string>& name) {
  return name ? timelapsePresetFromName(*name) : std::nullopt;
}

// Outside the application's view tree there are no messages: the panels then
// keep their own titles.
bool hasMessages(const QWidget* context) { return common::LocalizationScope::nearest(context) != nullptr; }

// The parameters are taken by value because they must outlive the picker lambda that starts this
// coroutine. None means either that the page is already gone or that the sheet closed without a
// choice.
QCoro::Task<std::optional<DateTime>> pickOnPage(QPointer<QWidget> context, DateTime anchor, KeyFrameWindow window) {
  if (!context) co_return std::nullopt;
  auto sheet = showKeyFrameSheet(context, anchor, window);
  co_return co_await std::move(sheet);
}

}  // namespace

KeyFrameWindow shootWindowOf(const EmbedArguments& arguments) {
  KeyFrameWindow window;
  // Without a start the duration is ignored too, since a length has nothing to be measured from.
  if (!arguments.shootStart) return window;
  window.start = instantOfReading(*arguments.shootStart);
  if (arguments.shootDurationMs) {
    // The end is converted on its own instead of reusing the duration, because the zone's offset
    // can change inside the window. A start reading 22:00 plus 8 hours reads 06:00; if the clocks
    // go forward an hour in between, the length is 7 hours.
    window.length =
        instantOfReading(arguments.shootStart->addMSecs(*arguments.shootDurationMs)).difference(*window.start);
  }
  return window;
}

std::optional<std::string> shootPlanTitle(EmbedKind tool, const std::optional<std::string>& preset,
                                          const QWidget* context) {
  const std::optional<TimelapsePreset> chosen = presetNamed(preset);
  if (!chosen || !hasMessages(context)) return std::nullopt;
  const std::string title =
      tool == EmbedKind::sequence
          ? l10n::viviz::Messages(*common::appMessagesOf(context)).shootToolSequence()
          : l10n::cards::Messages(*common::appLocalizationsOf(context)).titleTimelapseCalculator();
  return presetLabel(*chosen, context) + " · " + title;
}

std::optional<QString> keyFrameLabelOf(const std::optional<std::string>& preset, const QWidget* context) {
  const std::optional<TimelapsePreset> chosen = presetNamed(preset);
  if (!chosen || !hasMessages(context)) return std::nullopt;
  // There is no default case, so compiler switch warnings can point at a preset that was added
  // without a decision here; the return below covers values outside the listed ones.
  switch (*chosen) {
    case TimelapsePreset::solarEclipse:
    case TimelapsePreset::lunarEclipse:
      return QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(context)).shootKeyFrameMaxEclipse());
    case TimelapsePreset::mwcRise:
    case TimelapsePreset::mwcSet:
    case TimelapsePreset::sunrise:
    case TimelapsePreset::moonrise:
    case TimelapsePreset::sunset:
    case TimelapsePreset::moonset:
      return QString::fromStdString(presetLabel(*chosen, context));
    case TimelapsePreset::dayToNight:
    case TimelapsePreset::nightToDay:
    case TimelapsePreset::multiDay:
      return std::nullopt;
  }
  return std::nullopt;
}

SequencePanelInputs ephemerisSequenceInputs(const EmbedArguments& arguments, QWidget* context) {
  const KeyFrameWindow window = shootWindowOf(arguments);
  SequencePanelInputs inputs;
  inputs.start = window.start;
  inputs.window = window.length;
  if (arguments.shootKeyTime) {
    // Already an instant, so its milliseconds are taken as they are; passing it through
    // instantOfReading would shift it by the zone's offset.
    inputs.initialKeyFrame = DateTime::fromMillisecondsSinceEpoch(arguments.shootKeyTime->toMSecsSinceEpoch());
  }
  // The label follows the first preset, whose event the key frame marks, whereas the plan title
  // below follows the second.
  inputs.keyFrameLabel = keyFrameLabelOf(arguments.firstPreset, context);
  // The picker can be called long after this function returns, hence the guarded pointer and the
  // copied window.
  inputs.keyFramePicker = [guard = QPointer<QWidget>(context), window](DateTime anchor) {
    return pickOnPage(guard, anchor, window);
  };
  inputs.onSequenceChanged = [](const SequenceChange& change) {
    publishShootToolPreview(sequenceSelectionOf(change), /*docked=*/true);
  };
  inputs.compact = true;
  inputs.planTitle = shootPlanTitle(EmbedKind::sequence, arguments.secondPreset, context);
  return inputs;
}

// The page's interval is only a suggestion to the panel, and the second preset serves both as the
// context key and as the source of the title.
TimelapseHostInputs ephemerisTimelapseInputs(const EmbedArguments& arguments, const QWidget* context) {
  const KeyFrameWindow window = shootWindowOf(arguments);
  TimelapseHostInputs inputs;
  inputs.window = window.length;
  inputs.suggestedIntervalSeconds = arguments.shootValue;
  inputs.contextKey = arguments.secondPreset;
  inputs.start = window.start;
  inputs.compact = true;
  inputs.planTitle = shootPlanTitle(EmbedKind::timelapse, arguments.secondPreset, context);
  return inputs;
}

// The times must be in order, as the ends are read from the front and back. Frames at 20:00:00,
// 20:00:10 and 20:00:20 with an interval of 10000 ms give that start and end, a span of 10.0 and a
// count of 3. With no frames, start and end both fall on the anchor and the count is 0.
ShootToolSelection sequenceSelectionOf(const SequenceChange& change) {
  ShootToolSelection selection;
  selection.start = change.times.empty() ? change.anchor : change.times.front();
  selection.end = change.times.empty() ? change.anchor : change.times.back();
  selection.tool = ShootToolSelection::Tool::sequence;
  selection.body = change.body;
  // This is the spacing between frames, not the length of the sequence; dividing by 1000.0 keeps
  // fractions, so 2500 ms becomes 2.5.
  selection.spanSeconds = static_cast<double>(change.interval.inMilliseconds()) / 1000.0;
  selection.frameCount = static_cast<int>(change.times.size());
  selection.frameTimes = change.times;
  selection.anchorTime = change.anchor;
  return selection;
}

void registerEphemerisShootPanels() {
  // The parent doubles as the context for message lookup and for the key-frame sheet, so it has to
  // sit in the page's view tree for titles to appear.
  ephemerisToolView(EmbedKind::sequence) = [](const EmbedArguments& arguments, QWidget* parent) -> QWidget* {
    return new SequencePanel(ephemerisSequenceInputs(arguments, parent), parent);
  };
  ephemerisToolView(EmbedKind::timelapse) = [](const EmbedArguments& arguments, QWidget* parent) -> QWidget* {
    return new TimelapsePanel(
        ephemerisTimelapseInputs(arguments, parent),
        [](const ShootToolSelection& selection) { publishShootToolPreview(selection, /*docked=*/true); }, parent);
  };
}

}  // namespace orvane::planning
