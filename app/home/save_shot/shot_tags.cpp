/*
 * Builds two groups of suggestions for a shot: context chips with the pin distance and the Sun and
 * Moon altitudes, and tags for the lens, the ephemeris category and the open tool. The chips are
 * computed from a ShotContextInputs value, which currentShotContextInputs fills from the map and
 * planning state. The tags read their state directly and all pass through addUniqueTag, so a
 * helper reports "no tag" simply by returning an empty text.
 */
#include "home/save_shot/shot_tags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/context/planning_context.h"
#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/theme_state.h"
#include "map/state/home_map_camera_state.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "platform/core/preferences.h"

namespace orvane::home {

std::string formatFocalLengthTag(double focalLengthMm) {
  if (!std::isfinite(focalLengthMm) || focalLengthMm <= 0) return {};
  const double whole = std::round(focalLengthMm);
  char text[48];
  // Values that would print a needless ".0" take the whole-number form: 24.04 is 0.04 from 24 and
  // gives "24mm", while 24.5 gives "24.5mm".
  if (std::abs(focalLengthMm - whole) >= 0.05) {
    std::snprintf(text, sizeof text, "%.1fmm", focalLengthMm);
  } else {
    std::snprintf(text, sizeof text, "%.0fmm", whole);
  }
  return text;
}

// An index outside the range lands on the nearer end: -1 becomes 0 and 9 becomes 4.
int ephemerisCategoryIndex(int selected) { return std::clamp(selected, 0, 4); }

QString ephemerisCategoryLabel(const QObject* context, int index) {
  switch (index) {
    case 0: return common::viewMessage(context, "ephem_cat_astro");
    case 1: return common::viewMessage(context, "title_timelapse_calculator");
    case 2: return common::viewMessage(context, "ephem_cat_alignment");
    case 3: return common::viewMessage(context, "ephem_cat_sky_objects");
    default: return common::viewMessage(context, "ephem_cat_weather");
  }
}

QString ephemerisCategoryTag(const QObject* context, int selected, double sunAltitude) {
  const int index = ephemerisCategoryIndex(selected);
  // Tests the clamped index, so a negative selection is treated as astro too. At exactly -4
  // degrees the label is returned; at -3.9 it is not.
  if (index == 0 && sunAltitude > -4) return {};
  return ephemerisCategoryLabel(context, index);
}

std::optional<QString> openToolTitle() {
  const planning::EphemerisSlots& shared = planning::EphemerisSlots::instance();
  // The header also shows a title for the sky search's results, which are no tool.
  if (!shared.activeEmbedKind.value()) return std::nullopt;
  return shared.headerTitle.value();
}

void addUniqueTag(QStringList& tags, const QString& text) {
  const QString tag = text.trimmed();
  // The first spelling wins: once "Astro" is in the list, " astro " is trimmed and then dropped.
  if (tag.isEmpty() || tags.contains(tag, Qt::CaseInsensitive)) return;
  tags.append(tag);
}

std::vector<SaveShotSuggestion> shotContextChips(const QWidget* context, const ShotContextInputs& inputs) {
  std::vector<SaveShotSuggestion> chips;
  if (inputs.cameraPin && inputs.scenePin) {
    const double metres = common::haversineDistanceMeters(*inputs.cameraPin, *inputs.scenePin);
    chips.push_back({.icon = "straighten", .text = QString::fromStdString(common::formatDistanceMeters(metres))});
  }
  const common::ThemePalette& palette = common::currentPalette();
  // llround rounds halves away from zero, so -0.5 shows as -1.
  const auto degrees = [](double altitude) { return std::int64_t(std::llround(altitude)); };
  // The limits apply to the unrounded altitude: 12.4 gets no chip although it would round to 12.
  // NaN fails the comparisons, so it never reaches the rounding.
  if (inputs.sunAltitude >= -18 && inputs.sunAltitude <= 12) {
    chips.push_back({.icon = "wb_twilight",
                     .text = common::viewMessage(context, "save_shot_sun_deg", {{"deg", degrees(inputs.sunAltitude)}}),
                     .colour = QColor::fromRgba(palette.sun.value)});
  }
  if (inputs.moonAltitude >= -2 && inputs.moonAltitude <= 25) {
    chips.push_back({.icon = "nightlight_round",
                     .text = common::viewMessage(context, "save_shot_moon_deg", {{"deg", degrees(inputs.moonAltitude)}}),
                     .colour = QColor::fromRgba(palette.moon.value)});
  }
  return chips;
}

ShotContextInputs currentShotContextInputs() {
  const map::HomeMapCameraState& camera = map::homeMapCameraState();
  const auto& numbers = common::PlanningContext::instance().skyBodyPositions().numbers();
  return {.cameraPin = camera.cameraPinPoint.value(),
          .scenePin = camera.scenePinPoint.value(),
          .sunAltitude = numbers.sunAltitude,
          .moonAltitude = numbers.moonAltitude};
}

std::vector<SaveShotSuggestion> shotTagSuggestions(const QWidget* context) {
  QStringList tags;
  addUniqueTag(tags, QString::fromStdString(formatFocalLengthTag(common::settings::lensFocalLengthMm().value())));
  // A missing preference counts as 0, the astro category. Stored values out of range are clamped
  // later, in ephemerisCategoryTag.
  const int category = static_cast<int>(
      platform::Preferences::instance().getInt(planning::EphemerisPageState::kTabIndexKey).value_or(0));
  const double sun = common::PlanningContext::instance().skyBodyPositions().numbers().sunAltitude;
  addUniqueTag(tags, ephemerisCategoryTag(context, category, sun));
  // With no tool open the empty string is passed on, and addUniqueTag discards it.
  addUniqueTag(tags, openToolTitle().value_or(QString()));
  std::vector<SaveShotSuggestion> suggestions;
  // Keeps the order of the calls above: lens, category, tool. A tool title equal to the category
  // label but for case yields one tag, not two.
  for (const QString& tag : tags) suggestions.push_back({.icon = "sell", .text = tag});
  return suggestions;
}

}  // namespace orvane::home
