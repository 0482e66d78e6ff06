/*
 * Turns the planning day's altitude samples into legend rows for the rainbow and the moonbow.
 * bowLegendRows first lets refreshWindows bring the windows cached in MapLegendState up to date,
 * then builds a row for each overlay that is on. That order matters, because the rows read the
 * cached windows. A time chosen in a row goes back to the shared planning time through
 * setPlanningTimeFromLegend.
 */
#include "map/legend/bow_legend_rows.h"

#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "map/legend/legend_row_view.h"
#include "map/legend/legend_samples.h"
#include "map/legend/legend_texts.h"
#include "map/legend/legend_time_row.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/overlay_switch_actions.h"

namespace orvane::map {

namespace {

// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
std::vector<QColor> coloursOf(const std::array<std::uint32_t, 7>& colours) {
  std::vector<QColor> result;
  for (std::uint32_t c : colours) result.push_back(QColor::fromRgba(c));
  return result;
}

// Compares calendar fields only, so a different time of day on the same date still counts as a
// match.
bool sameDay(const base::DateTime& a, const base::DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// The samples, date and place stored in the state are the cache key for both window lists.
// Anything else that comes to influence the windows has to join both the comparison and the stored
// key, or old windows stay on show.
void refreshWindows(MapLegendState& state, const common::SunEventTimeline& timeline) {
  const std::vector<double>& samples = timeline.daySamples();
  if (state.bowSamples == samples && sameDay(state.bowDate, timeline.date()) &&
      state.bowLatitude == timeline.latitude() && state.bowLongitude == timeline.longitude()) {
    return;
  }
  state.bowSamples = samples;
  state.bowDate = timeline.date();
  state.bowLatitude = timeline.latitude();
  state.bowLongitude = timeline.longitude();
  // Both lists are renewed even if one overlay is off, because they share one key: switching the
  // other overlay on later finds a matching key and uses its list unchecked.
  state.rainbowWindows = bowWindows(samples, false);
  state.moonbowWindows = brightMoonbowWindows(samples, timeline.date(), timeline.latitude(), timeline.longitude());
}

// Joins the windows as start–end clock times, so 373..401 and 1000..1060 become two ranges with a
// comma between them. An empty list gives the "none today" text instead of a bare title.
QString windowsText(const QWidget* context, const QString& title, const std::vector<BowWindow>& windows,
                    const base::DateTime& date) {
  if (windows.empty()) return title + QStringLiteral(" · ") + legendText(context, "hmleg_bow_none_today");
  const common::FormatContext format = common::formatContextOf(context);
  QStringList parts;
  for (const BowWindow& window : windows) {
    parts << QString::fromStdString(common::formatClockTime(format, legendDateAtMinute(date, window.startMinute))) +
                 QStringLiteral("–") +
                 QString::fromStdString(common::formatClockTime(format, legendDateAtMinute(date, window.endMinute)));
  }
  return title + QStringLiteral(" · ") + parts.join(QStringLiteral(", "));
}

}  // namespace

// Finds the moonbow windows by altitude first, then works out the Moon's phase once for each
// window, at its middle minute.
std::vector<BowWindow> brightMoonbowWindows(const std::vector<double>& samples, const base::DateTime& date,
                                            double latitude, double longitude) {
  return keepBrightMoonWindows(bowWindows(samples, true), [&](int minute) {
    const base::DateTime wall = legendDateAtMinute(date, minute);
    // The offset is looked up at the instant of this minute, not at midnight, so it fits the
    // minute on a day when the clocks change.
    const base::DateTime instant = platform::toSelectedTimeZoneWallClock(wall);
    // Dividing as a double keeps part hours: 19800 seconds give 5.5.
    const double offsetHours =
        static_cast<double>(platform::selectedZoneOffset(instant).inSeconds()) / 3600.0;
    const astro::MoonSkyState moon = astro::computeMoonSkyState(
        latitude, longitude, static_cast<int>(wall.year()), wall.month(), wall.day(), wall.hour(), wall.minute(), 0,
        offsetHours, 0);
    return astro::illuminatedPercent(moon.phaseAngle);
  });
}

void setPlanningTimeFromLegend(const base::DateTime& wallClock) {
  common::setPlanningTime(platform::toSelectedTimeZoneWallClock(wallClock));
}

void bowLegendRows(std::vector<LegendRow>& rows, const QWidget* context, MapLegendState& state) {
  const HomeMapLayerFlags& flags = homeMapLayerFlags();
  if (!flags.rainbow.value() && !flags.moonbow.value()) return;
  common::PlanningContext& planning = common::PlanningContext::instance();
  const common::SunEventTimeline& timeline = planning.sunEventTimeline();
  refreshWindows(state, timeline);
  const base::ZonedDateTime now = platform::toSelectedTimeZone(planning.currentPlanningTime());
  // Stays empty when the planning time lies on another day than the timeline, since its minute
  // would say nothing about these windows. On the same day 14:35 becomes 875.
  std::optional<int> currentMinute;
  if (now.year() == timeline.date().year() && now.month() == timeline.date().month() &&
      now.day() == timeline.date().day()) {
    currentMinute = now.hour() * 60 + now.minute();
  }
  const base::DateTime date = timeline.date();
  // Builds one bow's row. The selection is a shared pointer held by the state, so rows built later
  // for the same bow refer to the same selection object.
  const auto row = [&](const char* kind, const char* titleKey, const std::vector<BowWindow>& windows,
                       const std::array<std::uint32_t, 7>& colours, std::shared_ptr<LegendTimeSelection> selection,
                       const char* closeId, void (*close)(bool)) {
    const QString title = legendText(context, titleKey);
    LegendTimeRowContent content{.kindId = kind,
                                 .title = title,
                                 .windows = windows,
                                 .date = date,
                                 .onChoose = setPlanningTimeFromLegend,
                                 .currentMinute = currentMinute,
                                 .selection = std::move(selection)};
    // The content factory is stored in the row and can run after this call has ended, so it
    // captures its own content object and none of the local references. The close function is a
    // plain pointer, captured by value for the same reason.
    rows.push_back({.sample = legendGradientSample(coloursOf(colours), 3),
                    .content = [content](QWidget* parent) -> QWidget* { return new LegendTimeRow(content, parent); },
                    .label = windowsText(context, title, windows, date),
                    .id = std::string(kind) + "-windows",
                    .trailing = legendCloseButton(closeId, [close] { close(false); })});
  };
  if (flags.rainbow.value()) {
    row("rainbow", "text_rainbow", state.rainbowWindows, rainbowColours(), state.rainbowSelection,
        "legend-rainbow-close", setRainbowOverlay);
  }
  // moonbowColours returns a temporary; it lives until the row call ends, and coloursOf has
  // converted it by then.
  if (flags.moonbow.value()) {
    row("moonbow", "text_moonbow", state.moonbowWindows, moonbowColours(), state.moonbowSelection,
        "legend-moonbow-close", setMoonbowOverlay);
  }
}

}  // namespace orvane::map
