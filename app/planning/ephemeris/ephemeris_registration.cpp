/*
 * Fills the process-wide registries that the ephemeris page reads: tab body factories, the
 * astro-target tool's view and clean-up, and the search functions of the timelapse windows. Later
 * a factory builds its body, gives it an opener that turns a tapped tile into an EmbedKind for
 * page.openTool, and ties the body's highlight and fold to the page through followPage. Page and
 * body can go in either order, so deferred callbacks check the page's alive flag, and a QPointer
 * where they use the body. Two map layer listeners, kept for the life of the process, close tools
 * whose overlay is switched off.
 */
#include "planning/ephemeris/ephemeris_registration.h"

#include <QDateTime>
#include <QPointer>
#include <cmath>
#include <memory>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/rise_set_search.h"
#include "base/date_time.h"
#include "common/sky/sky_gradient.h"
#include "common/sky/timelapse_windows.h"
#include "map/state/home_map_layer_flags.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/ui/astro_tab_body.h"
#include "planning/ephemeris/astro/ui/astro_target_views.h"
#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/embed_options.h"
#include "planning/ephemeris/ephemeris_map_overlay.h"
#include "planning/ephemeris/ephemeris_page_context.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/sky_objects/ui/sky_objects_tab_view.h"
#include "planning/ephemeris/timelapse/ui/ephemeris_shoot_panels.h"
#include "planning/ephemeris/timelapse/ui/timelapse_tab_body.h"
#include "planning/ephemeris/weather_tab/ui/weather_tab_view.h"
#include "planning/planets/planet_selection.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {
namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;

// The day fraction at which the Moon's centre crosses the altitude on the
// local date (counted from its midnight at the offset); −1 when it does not.
double moonAltitudeCrossing(int year, int month, int day, bool rising, double latitude, double longitude,
                            double utcOffsetHours, double altitude) {
  // Written as a negated range so that NaN, which fails both comparisons, is turned away too.
  if (!(altitude >= -90 && altitude <= 90)) return -1;
  // The date is first read as if it were UTC, then moved by the offset. At +2 hours local midnight
  // lies 7,200,000 ms earlier, at 22:00 UTC of the previous date.
  const double midnightMs = static_cast<double>(base::DateTime::utc(year, month, day).millisecondsSinceEpoch()) -
                            utcOffsetHours * 3'600'000.0;
  const astro::AstroTime start = astro::astroTimeFromEpochMillis(std::llround(midnightMs));
  const std::optional<astro::AstroTime> found =
      astro::searchAltitude(astro::Body::Moon, astro::Observer{latitude, longitude, 0},
                            rising ? astro::Direction::Rise : astro::Direction::Set, start, 1.0, 0.0, altitude);
  if (!found) return -1;
  // Measured from the unrounded midnight in fixed 24-hour days: a crossing six hours in gives
  // 21,600,000 / 86,400,000 = 0.25.
  const double fraction =
      (static_cast<double>(astro::astroTimeToEpochMillis(*found)) - midnightMs) / kMillisecondsPerDay;
  // The range is half open: a fraction of 1 is the next midnight, which belongs to the following
  // date, so it counts as no crossing.
  return fraction >= 0 && fraction < 1 ? fraction : -1;
}

std::optional<QDateTime> qDateTimeOf(const std::optional<base::DateTime>& t) {
  if (!t) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(t->millisecondsSinceEpoch());
}

EmbedKind embedKindOf(ShootTool tool) {
  switch (tool) {
    case ShootTool::sequence:
      return EmbedKind::sequence;
    case ShootTool::timelapse:
      return EmbedKind::timelapse;
    case ShootTool::multiDay:
      return EmbedKind::multiDay;
  }
  // Reached only by a value outside the cases above; it gives the function a defined result.
  return EmbedKind::timelapse;
}

EmbedKind embedKindOf(AstroTileTool tool) {
  switch (tool) {
    case AstroTileTool::astroTargets:
      return EmbedKind::astroTargets;
    case AstroTileTool::meteors:
      return EmbedKind::meteors;
    case AstroTileTool::comets:
      return EmbedKind::comets;
    case AstroTileTool::eclipse:
      return EmbedKind::eclipse;
  }
  return EmbedKind::astroTargets;
}

// Keeps a body's highlight and fold in step with its page while both live.
template <typename Body>
void followPage(Body* body, EphemerisPageContext& page, int tab) {
  // Held by shared pointer, so the flag can still be read after the page has gone; it must be
  // tested before the captured page reference is touched.
  std::shared_ptr<const bool> alive = page.aliveFlag();
  QPointer<Body> guard(body);
  const auto apply = [guard, alive, &page, tab] {
    if (!guard || !*alive) return;
    // The highlight is passed on only while this body's tab is the current one. On another tab the
    // body gets none, which clears what it showed before.
    guard->setHighlightedKey(page.currentTab().value() == tab ? page.highlightedSection().value() : std::nullopt);
    guard->setPanelLevel(page.panelLevel().value());
  };
  // Shared, because the lambda on the destroyed signal has to keep the handles after this function
  // returns; it is also what lets them go.
  auto handles = std::make_shared<std::vector<platform::ListenerHandle>>();
  handles->push_back(page.highlightedSection().addListener(apply));
  handles->push_back(page.currentTab().addListener(apply));
  handles->push_back(page.panelLevel().addListener(apply));
  // The listeners go with the body.
  QObject::connect(body, &QObject::destroyed, [handles] { handles->clear(); });
  // Brings the new body up to date at once, without waiting for the page's next change.
  apply();
}

QWidget* buildTimelapseBody(EphemerisPageContext& page, QWidget* parent) {
  auto* body = new TimelapseTabBody(parent);
  std::shared_ptr<const bool> alive = page.aliveFlag();
  // The opener belongs to the body's tab and may run after the page has ended, hence the flag
  // check before the page is used.
  body->tab().setToolOpener([&page, alive](ShootTool tool, const TimelapseShootOptions& options) {
    if (!*alive) return;
    EmbedOptions embed;
    embed.shootStart = qDateTimeOf(options.start);
    embed.shootEnd = qDateTimeOf(options.end);
    embed.shootValue = options.shootValue;
    embed.shootKeyTime = qDateTimeOf(options.shootKeyTime);
    // Presets travel as names. The first one is optional and stays unset when the window has none,
    // while the second is always sent.
    if (options.firstPreset) embed.firstPreset = std::string(timelapsePresetName(*options.firstPreset));
    embed.secondPreset = std::string(timelapsePresetName(options.secondPreset));
    embed.dayCount = options.dayCount;
    embed.restoreRest = true;
    page.openTool(embedKindOf(tool), embed);
  });
  // The number must match this factory's place in EphemerisTabBodies::at, where 1 is timelapse;
  // otherwise the body would follow another tab's highlight.
  followPage(body, page, 1);
  return body;
}

QWidget* buildAstroBody(EphemerisPageContext& page, QWidget* parent) {
  std::shared_ptr<const bool> alive = page.aliveFlag();
  auto* body = new AstroTabBody(parent);
  QPointer<AstroTabBody> guard(body);
  body->setToolOpener([&page, alive, guard](AstroTileTool tool) {
    if (!*alive || !guard) return;
    // Meteors, comets and eclipse open in the page directly; only the astro targets go through a
    // card first.
    if (tool != AstroTileTool::astroTargets) {
      page.openTool(embedKindOf(tool));
      return;
    }
    // The tonight's-sky card first; once a target is on the map the page
    // embeds the astro-target panel (the tool has no card of its own there).
    openAstroTargetCard(guard, [&page, alive] {
      // This runs later, when the card reports back, so the page's flag is checked afresh.
      if (*alive) page.openTool(EmbedKind::astroTargets);
    });
  });
  followPage(body, page, 0);
  return body;
}

// Switching the rockets or the satellites off on the map closes the tool
// that draws on them.
void closeToolsWithTheirOverlays() {
  // Static, so the listeners stay for the whole process; a filled list makes a second call return
  // early instead of listening twice.
  static std::vector<platform::ListenerHandle> listening;
  if (!listening.empty()) return;
  map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  listening.push_back(flags.liveRockets.addListener([&flags] {
    // The listener runs for changes in both directions, so the value is read again and switching
    // the layer on does nothing.
    if (!flags.liveRockets.value()) closeToolForMapOverlay(EphemerisMapOverlay::rockets);
  }));
  listening.push_back(flags.liveSatellites.addListener([&flags] {
    if (!flags.liveSatellites.value()) closeToolForMapOverlay(EphemerisMapOverlay::satellites);
  }));
}

}  // namespace

void registerEphemerisPage() {
  // These are plain assignments, so a repeated call sets the same entries again. The alignment
  // factory is not touched here.
  EphemerisTabBodies& bodies = ephemerisTabBodies();
  bodies.timelapse = buildTimelapseBody;
  bodies.astro = buildAstroBody;
  bodies.weather = [](EphemerisPageContext& page, QWidget* parent) {
    return ephemeris::buildWeatherTabBody(page, parent);
  };
  bodies.skyObjects = [](EphemerisPageContext& page, QWidget* parent) {
    return ephemeris::buildSkyObjectsTabBody(page, parent);
  };
  // The astro-target panel is the astroTargets tool's view; closing the tool
  // clears the kinds' map flags and choices.
  ephemerisToolView(EmbedKind::astroTargets) = [](const EmbedArguments&, QWidget* parent) -> QWidget* {
    return new AstroTargetPanel(parent);
  };
  ephemerisToolCleanUp(EmbedKind::astroTargets) = [] {
    AstroTargetSlots::instance().closeTool();
    clearPlanetSelection();
  };
  registerEphemerisShootPanels();
  common::setTimelapseSearchServices({
      .moonAltitudeCrossing = moonAltitudeCrossing,
      .skyColorForSunAltitude =
          [](double altitude) { return common::ArgbColor{common::skyColorForSunAltitude(altitude)}; },
  });
  closeToolsWithTheirOverlays();
}

}  // namespace orvane::planning
