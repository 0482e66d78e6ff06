/*
 * Turns the planner state and its current inputs into four tile descriptions, each with finished
 * texts and a tap callback that opens a sheet. The window's two edges feed the start, end and
 * shoot tiles, while the preset tile needs only the state. Texts are fixed at the time of the
 * call, so the caller has to build the tiles again after a change.
 */
#include "planning/ephemeris/timelapse/ui/timelapse_tiles.h"

#include <QPointer>

#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "planning/ephemeris/timelapse/core/timelapse_window_rules.h"
#include "planning/ephemeris/timelapse/timelapse_tab.h"
#include "planning/ephemeris/timelapse/ui/timelapse_sheets.h"

namespace orvane::planning {

using base::DateTime;

namespace {

const QString kDash = QStringLiteral("—");

QString qText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::vector<TimelapseTileContent> buildTimelapseTiles(TimelapseTab& tab, QWidget* context) {
  TimelapsePlannerState& state = tab.state();
  const TimelapsePlanningInputs inputs = tab.inputs();
  const bool days = state.preset == TimelapsePreset::multiDay;
  const std::optional<DateTime> start = timelapseWindowStart(state, inputs);
  const std::optional<DateTime> end = timelapseWindowEnd(state, inputs);
  // Both edges are required: with only one known, the start and end tiles both show the dash and
  // the unavailable text.
  const bool known = start && end;
  const common::FormatContext format = common::formatContextOf(context);
  const QString unavailable = common::viewMessage(context, timelapseUnavailableTextKey(state.preset));

  // The value and the hint split a moment between them: a multi-day plan shows month and day over
  // the year, other presets show the time over the date. The messages pointer is dereferenced
  // here, so the context must already be able to supply texts.
  const auto edgeValue = [&](const DateTime& t) {
    return days ? qText(common::shortMonthDayLabel(*common::appMessagesOf(context), t))
                : qText(common::formatTimeWithSeconds(format, t));
  };
  const auto edgeHint = [&](const DateTime& t) {
    return days ? QString::number(t.year()) : qText(common::formatDisplayDate(format, t));
  };
  // The callbacks are stored in tiles and can run after the tab or the view is gone, so they hold
  // guarded pointers and do nothing once either is null.
  QPointer<TimelapseTab> guard(&tab);
  QPointer<QWidget> view(context);
  // The multi-day flag is copied when the tiles are built, so the kind of sheet a tap opens
  // follows the preset of that moment.
  const auto edgeTap = [guard, view, days](bool isStart) {
    return [guard, view, days, isStart] {
      if (!guard || !view) return;
      if (days) {
        showMultiDayDateSheet(*guard, view, isStart);
      } else {
        showEdgeTimeSheet(*guard, view, isStart);
      }
    };
  };

  std::vector<TimelapseTileContent> tiles;
  // One custom edge is enough to replace the preset's label with the custom one, but a multi-day
  // plan keeps its own label even if custom edges are set.
  const bool custom = (state.customStart || state.customEnd) && !days;
  tiles.push_back({"ephemeris.timelapse.preset", common::viewMessage(context, "tl_tile_preset"),
                   common::viewMessage(context, custom ? "tl_preset_custom" : timelapsePresetLabelKey(state.preset).key),
                   common::viewMessage(context, "tl_tile_tap_choose"), [guard, view] {
                     if (guard && view) showPresetSheet(*guard, view);
                   }});
  tiles.push_back({"ephemeris.timelapse.start", common::viewMessage(context, "text_start"),
                   known ? edgeValue(*start) : kDash, known ? edgeHint(*start) : unavailable, edgeTap(true)});
  tiles.push_back({"ephemeris.timelapse.end", common::viewMessage(context, "text_end"), known ? edgeValue(*end) : kDash,
                   known ? edgeHint(*end) : unavailable, edgeTap(false)});
  QString shootValue = kDash;
  // The difference dereferences both edges, so it must stay behind this check. Without a window
  // the dash remains, yet the tile keeps its hint and its tap.
  if (known) {
    shootValue = days ? common::viewMessage(context, "md_days", {{"count", std::int64_t{multiDayCount(start, end)}}})
                      : qText(common::formatDurationText(
                            context, base::Duration::minutes(windowLengthMinutes(end->difference(*start)))));
  }
  tiles.push_back({"ephemeris.timelapse.duration", common::viewMessage(context, "text_shoot"), shootValue,
                   common::viewMessage(context, "shoot_tile_tap_open"), [guard, view] {
                     if (guard && view) chooseTimelapseShootTool(*guard, view);
                   }});
  return tiles;
}

}  // namespace orvane::planning
