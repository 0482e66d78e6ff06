/*
 * Turns the tab's state and the current time into the texts of the Astro tiles. The meteor and
 * eclipse tiles are computed from `now`, while the comet is read from the state, which has to be
 * loaded beforehand. Where there is no data, a tile shows a dash as its value and a general
 * message below it. Nothing is kept between calls, so new state shows up only when the tiles are
 * built again.
 */
#include "planning/ephemeris/astro/ui/astro_tab_tiles.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/engine_date_time.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "planning/ephemeris/astro/ports.h"

namespace orvane::planning {

namespace {

const QString kDash = QStringLiteral("—");

// Without a name function in the feature port the shower's code is shown as it is; otherwise the
// name is asked for in the locale of `context`.
QString showerName(const QWidget* context, const MeteorShowerRecord& shower) {
  const AstroTabFeatures& features = astroTabFeaturesPort.get();
  if (!features.meteorShowerName) return QString::fromStdString(shower.code);
  return QString::fromStdString(features.meteorShowerName(shower.code, common::appMessagesOf(context)->localeName()));
}

// The display zone's calendar date of an instant.
base::DateTime displayDateOf(const base::DateTime& instant) {
  // The zone can change the date: 22:30 UTC on the 12th is already 00:30 on the 13th in a zone two
  // hours ahead.
  return common::displayClockAt(base::ZonedDateTime(instant));
}

}  // namespace

std::vector<AstroTileContent> buildAstroTiles(const AstroTabState& state, const base::DateTime& now,
                                              const QWidget* context) {
  std::vector<AstroTileContent> tiles;
  tiles.push_back({"ephemeris.astro.targets", common::viewMessage(context, "ephem_tile_tonight"),
                   common::viewMessage(context, "ephem_tonight_starry_sky"),
                   common::viewMessage(context, "align_tile_tap_pick"), AstroTileTool::astroTargets});

  const std::optional<MeteorPeak> peak = nextMajorMeteorPeakAfter(now);
  tiles.push_back({"ephemeris.astro.meteors", common::viewMessage(context, "ephem_tile_meteor"),
                   peak ? showerName(context, peak->shower)
                        : kDash,
                   peak ? QString::fromStdString(formatMonthSlashDay(displayDateOf(peak->peak)))
                        : common::viewMessage(context, "ephem_meteor_sub"),
                   AstroTileTool::meteors});

  const std::optional<CometOfTheMoment>& comet = state.cometOfTheMoment;
  // The magnitude is written with one decimal, so 8.47 reads "8.5 mag". The state may still be
  // empty while a load runs, and the tile then looks the same as when no comet qualifies.
  tiles.push_back({"ephemeris.astro.comets", common::viewMessage(context, "ephem_tile_comet"),
                   comet ? QString::fromStdString(comet->name) : kDash,
                   comet ? QStringLiteral("%1 mag").arg(comet->magnitude, 0, 'f', 1)
                         : common::viewMessage(context, "ephem_comet_none"),
                   AstroTileTool::comets});

  const std::optional<NextEclipseEntry> eclipse = nextEclipseAfter(now);
  // The peak comes as milliseconds since the epoch and is made an instant first, so that it is
  // dated in the display zone like the meteor peak.
  tiles.push_back(
      {"ephemeris.astro.eclipses", common::viewMessage(context, "ephem_tile_eclipse"),
       eclipse ? common::viewMessage(context, eclipse->family == EclipseFamily::lunar ? "ephem_eclipse_lunar"
                                                                                      : "ephem_eclipse_solar")
               : kDash,
       eclipse ? QString::fromStdString(formatMonthSlashDay(
                     displayDateOf(base::DateTime::fromMillisecondsSinceEpoch(eclipse->peakMilliseconds, true))))
               : common::viewMessage(context, "ephem_tap_to_view"),
       AstroTileTool::eclipse});
  return tiles;
}

}  // namespace orvane::planning
