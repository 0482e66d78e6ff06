/*
 * Builds the rows of chips that switch the night-sky and cloud layers. Each chip takes a snapshot
 * of its flag when it is built, and a tap hands the opposite of that snapshot to a setter of the
 * map module. Nothing here updates a chip afterwards, so showing a new state takes newly built
 * rows. The year picker follows the same pattern with a list index in place of an on/off value.
 */
#include "weather/night_sky/ui/night_sky_layer_rows.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/core/light_pollution_years.h"
#include "map/surface/layer_controls.h"
#include "map/surface/layer_toggle_row.h"
#include "map/surface/overlay_switch_actions.h"

namespace orvane::weather {
namespace {

using Row = map::LayerToggleRow::Content;

QString viviz(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

QString cards(const QWidget* context, std::string_view key) {
  return QString::fromStdString(common::appLocalizationsOf(context)->message(key));
}

// The row of a switch whose action does more than publish and store it; the
// value is the one shown.
Row flip(const QString& title, const map::MapPreference& flag, const char* anchor, void (*action)(bool)) {
  // The value is captured now, not read at the tap, so a tap always asks for the opposite of what
  // the user sees. An anchor of "aurora" gives the id "map_layers.overlays.aurora".
  const bool shown = flag.value();
  return {.title = title,
          .on = shown,
          .onTap = [action, shown] { action(!shown); },
          .anchorId = std::string("map_layers.overlays.") + anchor};
}

// The year of the light-pollution data: automatic (with the year it stands
// for now) and the offered years.
QWidget* lightPollutionYearPicker(QWidget* parent, bool enabled) {
  const std::optional<int> chosen = map::homeMapLayerFlags().lightPollutionYear.value();
  const int planningYear = static_cast<int>(common::PlanningContext::instance().currentPlanningTime().year());
  // The automatic entry passes no chosen year, so its label shows what automatic would resolve to
  // even while a fixed year is selected.
  std::vector<QString> labels{cards(parent, "text_auto") + QStringLiteral(" · ") +
                              QString::number(map::lightPollutionDataYear(std::nullopt, planningYear))};
  std::size_t current = 0;
  for (std::size_t i = 0; i < map::kLightPollutionYears.size(); ++i) {
    labels.push_back(QString::number(map::kLightPollutionYears[i]));
    // Entry 0 is automatic, so years sit one place further on: the third offered year has i = 2
    // and entry 3, and the callback subtracts the 1 again. With no year chosen nothing matches and
    // entry 0 stays current.
    if (chosen == map::kLightPollutionYears[i]) current = i + 1;
  }
  return map::layerMenuChip(parent, labels, current, enabled,
                            [](std::size_t index) {
                              map::setLightPollutionYear(
                                  index == 0 ? std::nullopt : std::optional<int>(map::kLightPollutionYears[index - 1]));
                            },
                            "light_pollution_year");
}

}  // namespace

QWidget* lightPollutionLayerRow(QWidget* parent) {
  map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  Row lightPollution = flip(cards(parent, "text_light_pollution"), flags.lightPollution, "light_pollution",
                            map::setLightPollutionLayer);
  Row infrared{.title = viviz(parent, "hmprefs_visible_infrared"),
               .on = flags.visibleInfrared.value(),
               .onTap = [shown = flags.visibleInfrared.value()] { map::setVisibleInfraredLayer(!shown); }};
  auto* infraredRow = new map::LayerToggleRow(infrared, parent);
  infraredRow->setObjectName("visible_infrared");
  // Both atlases take their year from this picker, so either switch is enough to enable it.
  const bool yearShown = flags.lightPollution.value() || flags.visibleInfrared.value();
  return map::layerChipStrip({new map::LayerToggleRow(lightPollution, parent), infraredRow,
                              lightPollutionYearPicker(parent, yearShown)},
                             parent);
}

QWidget* cloudAndAuroraRows(QWidget* parent, QWidget* section, const std::function<void()>&) {
  map::HomeMapLayerFlags& flags = map::homeMapLayerFlags();
  Row clouds = flip(viviz(parent, "hmprefs_camera_clouds"), flags.cameraClouds, "visible_clouds",
                    map::setCameraCloudsEnabled);
  Row aurora = flip(cards(parent, "text_aurora"), flags.aurora, "aurora", map::setAuroraOverlay);
  // The anchor id that flip() filled in is left out here, because the row is registered under that
  // id separately below.
  auto* cloudsRow = new map::LayerToggleRow({.title = clouds.title, .on = clouds.on, .onTap = clouds.onTap}, section);
  cloudsRow->setObjectName("map_layers.overlays.visible_clouds");
  // The registered action passes true instead of toggling, so running it while the clouds are
  // already on does not switch them off.
  map::anchorFeature(cloudsRow, "map_layers.overlays.visible_clouds", [] { map::setCameraCloudsEnabled(true); });
  // Both rows belong to `section`, while `parent` serves only to look up their texts.
  return map::layerChipStrip({cloudsRow, new map::LayerToggleRow(aurora, section)}, section);
}

}  // namespace orvane::weather
