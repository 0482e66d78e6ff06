/*
 * Builds the texts offered while a shot is being named and works out the name after one is tapped.
 * The functions keep no state between calls: names, pins and places come in as arguments, and only
 * the default plan name reads the planning context. Coordinates are chosen first, place names
 * become suggestions with icons, and repeats are dropped by exact text.
 */
#include "home/save_shot/save_shot_suggestions.h"

#include <QWidget>
#include <set>

#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"

namespace orvane::home {
namespace {

constexpr std::size_t kMaxLocationSuggestions = 6;

}  // namespace

std::optional<QString> nameWithSuggestion(const QString& name, const QString& suggestion) {
  const QString current = name.trimmed();
  // Case-sensitive and blind to word limits: "Harbour" already contains "Harb". A second tap on
  // the same suggestion therefore adds nothing.
  if (current.contains(suggestion)) return std::nullopt;
  return current.isEmpty() ? suggestion : current + " " + suggestion;
}

std::vector<SaveShotSuggestion> uniqueSuggestions(std::vector<SaveShotSuggestion> suggestions) {
  std::vector<SaveShotSuggestion> unique;
  std::set<QString> seen;
  for (SaveShotSuggestion& suggestion : suggestions) {
    // insert().second is false for a text met before. "Pier" and "pier" are different texts and
    // both stay.
    if (suggestion.text.isEmpty() || !seen.insert(suggestion.text).second) continue;
    unique.push_back(std::move(suggestion));
  }
  return unique;
}

SuggestionPoints suggestionPoints(std::optional<common::GeoPoint> scenePin, std::optional<common::GeoPoint> cameraPin,
                                  std::optional<common::GeoPoint> mapTarget, std::optional<common::GeoPoint> place) {
  if (scenePin) return {scenePin, cameraPin};
  // A camera pin alone leaves the scene point empty; the map target and the place count only
  // without pins.
  if (cameraPin) return {std::nullopt, cameraPin};
  return {mapTarget ? mapTarget : place, std::nullopt};
}

std::vector<SaveShotSuggestion> locationSuggestions(const std::vector<std::string>& sceneNames,
                                                    const std::vector<std::string>& cameraNames) {
  std::vector<SaveShotSuggestion> suggestions;
  for (const auto& [names, icon] : {std::pair{&sceneNames, "place_outlined"}, std::pair{&cameraNames, "photo_camera_outlined"}}) {
    for (const std::string& name : *names) {
      // The limit spans both lists: four scene names leave room for two camera names, six leave
      // none.
      if (suggestions.size() == kMaxLocationSuggestions) return suggestions;
      suggestions.push_back({.icon = icon, .text = QString::fromStdString(name)});
    }
  }
  return suggestions;
}

QString defaultNewPlanName(const QWidget* context) {
  const base::DateTime time = common::planningWallClock(common::PlanningContext::instance().currentPlanningTime());
  const common::FormatContext format = common::formatContextOf(context);
  // The fallback does not pad with zeros, giving for example "2025/3/7".
  const std::string date = common::formatDateByPreference(time).value_or(
      std::to_string(time.year()) + "/" + std::to_string(time.month()) + "/" + std::to_string(time.day()));
  return QString::fromStdString("Plan " + date + " " + common::formatClockTime(format, time));
}

}  // namespace orvane::home
