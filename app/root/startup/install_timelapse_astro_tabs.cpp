#include "root/startup/install_timelapse_astro_tabs.h"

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
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/ui/astro_tab_body.h"
#include "planning/ephemeris/astro/ui/astro_target_views.h"
#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/embed_options.h"
#include "planning/ephemeris/ephemeris_page_context.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/timelapse/ui/timelapse_tab_body.h"

namespace orvane::root {

namespace {

constexpr double kMillisecondsPerDay = 86'400'000.0;

// The day fraction at which the Moon's centre crosses the altitude on the
// local date (counted from its midnight at the offset); −1 when it does not.
double moonAltitudeCrossing(int year, int month, int day, bool rising, double latitude, double longitude,
                            double utcOffsetHours, double altitude) {
  if (!(altitude >= -90 && altitude <= 90)) return -1;
  const double midnightMs = static_cast<double>(base::DateTime::utc(year, month, day).millisecondsSinceEpoch()) -
                            utcOffsetHours * 3'600'000.0;
  const astro::AstroTime start = astro::astroTimeFromEpochMillis(std::llround(midnightMs));
  const std::optional<astro::AstroTime> found =
      astro::searchAltitude(astro::Body::Moon, astro::Observer{latitude, longitude, 0},
                            rising ? astro::Direction::Rise : astro::Direction::Set, start, 1.0, 0.0, altitude);
  if (!found) return -1;
  const double fraction = (static_cast<double>(astro::astroTimeToEpochMillis(*found)) - midnightMs) / kMillisecondsPerDay;
  return fraction >= 0 && fraction < 1 ? fraction : -1;
}

std::optional<QDateTime> qDateTimeOf(const std::optional<base::DateTime>& t) {
  if (!t) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(t->millisecondsSinceEpoch());
}

planning::EmbedKind embedKindOf(planning::ShootTool tool) {
  switch (tool) {
    case planning::ShootTool::sequence: return planning::EmbedKind::sequence;
    case planning::ShootTool::timelapse: return planning::EmbedKind::timelapse;
    case planning::ShootTool::multiDay: return planning::EmbedKind::multiDay;
  }
  return planning::EmbedKind::timelapse;
}

planning::EmbedKind embedKindOf(planning::AstroTileTool tool) {
  switch (tool) {
    case planning::AstroTileTool::astroTargets: return planning::EmbedKind::astroTargets;
    case planning::AstroTileTool::meteors: return planning::EmbedKind::meteors;
    case planning::AstroTileTool::comets: return planning::EmbedKind::comets;
    case planning::AstroTileTool::eclipse: return planning::EmbedKind::eclipse;
  }
  return planning::EmbedKind::astroTargets;
}

// Keeps a body's highlight and fold in step with its page while both live.
template <typename Body>
void followPage(Body* body, planning::EphemerisPageContext& page, int tab) {
  std::shared_ptr<const bool> alive = page.aliveFlag();
  QPointer<Body> guard(body);
  const auto apply = [guard, alive, &page, tab] {
    if (!guard || !*alive) return;
    guard->setHighlightedKey(page.currentTab().value() == tab ? page.highlightedSection().value() : std::nullopt);
    guard->setPanelLevel(page.panelLevel().value());
  };
  auto handles = std::make_shared<std::vector<platform::ListenerHandle>>();
  handles->push_back(page.highlightedSection().addListener(apply));
  handles->push_back(page.currentTab().addListener(apply));
  handles->push_back(page.panelLevel().addListener(apply));
  // The listeners go with the body.
  QObject::connect(body, &QObject::destroyed, [handles] { handles->clear(); });
  apply();
}

QWidget* buildTimelapseBody(planning::EphemerisPageContext& page, QWidget* parent) {
  auto* body = new planning::TimelapseTabBody(parent);
  std::shared_ptr<const bool> alive = page.aliveFlag();
  body->tab().setToolOpener([&page, alive](planning::ShootTool tool,
                                           const planning::TimelapseShootOptions& options) {
    if (!*alive) return;
    planning::EmbedOptions embed;
    embed.shootStart = qDateTimeOf(options.start);
    embed.shootEnd = qDateTimeOf(options.end);
    embed.shootValue = options.shootValue;
    embed.shootKeyTime = qDateTimeOf(options.shootKeyTime);
    if (options.firstPreset) embed.firstPreset = std::string(planning::timelapsePresetName(*options.firstPreset));
    embed.secondPreset = std::string(planning::timelapsePresetName(options.secondPreset));
    embed.dayCount = options.dayCount;
    embed.restoreRest = true;
    page.openTool(embedKindOf(tool), embed);
  });
  followPage(body, page, 1);
  return body;
}

QWidget* buildAstroBody(planning::EphemerisPageContext& page, QWidget* parent) {
  std::shared_ptr<const bool> alive = page.aliveFlag();
  auto* body = new planning::AstroTabBody(parent);
  QPointer<planning::AstroTabBody> guard(body);
  body->setToolOpener([&page, alive, guard](planning::AstroTileTool tool) {
    if (!*alive || !guard) return;
    if (tool != planning::AstroTileTool::astroTargets) {
      page.openTool(embedKindOf(tool));
      return;
    }
    // The tonight's-sky card first; once a target is on the map the page
    // embeds the astro-target panel (the tool has no card of its own there).
    planning::openAstroTargetCard(guard, [&page, alive] {
      if (*alive) page.openTool(planning::EmbedKind::astroTargets);
    });
  });
  followPage(body, page, 0);
  return body;
}

// The astro-target panel is the astroTargets tool's view; closing the tool
// clears the kinds' map flags and choices.
void installAstroTargetTool() {
  planning::EphemerisPageHooks hooks =
      planning::ephemerisPageHooksPort.filled() ? planning::ephemerisPageHooksPort.get() : planning::EphemerisPageHooks{};
  planning::ephemerisToolView(planning::EmbedKind::astroTargets) = [](const planning::EmbedArguments&,
                                                                        QWidget* parent) -> QWidget* {
    return new planning::AstroTargetPanel(parent);
  };
  auto cleanUpBefore = hooks.cleanUpTool;
  hooks.cleanUpTool = [cleanUpBefore](planning::EmbedKind tool) {
    if (tool == planning::EmbedKind::astroTargets) planning::AstroTargetSlots::instance().closeTool();
    if (cleanUpBefore) cleanUpBefore(tool);
  };
  planning::ephemerisPageHooksPort.fill(std::move(hooks));
}

}  // namespace

void installTimelapseAstroTabs() {
  planning::ephemerisTabBodies().timelapse = buildTimelapseBody;
  planning::ephemerisTabBodies().astro = buildAstroBody;
  installAstroTargetTool();
  common::setTimelapseSearchServices({
      .moonAltitudeCrossing = moonAltitudeCrossing,
      .skyColorForSunAltitude = [](double altitude) { return common::ArgbColor{common::skyColorForSunAltitude(altitude)}; },
  });
}

}  // namespace orvane::root
