#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"

class QPainter;
class QWidget;

namespace orvane::home {

// A text the save-shot dialog offers for the shot's name, with its icon (a
// Material name, or a painter for drawn glyphs) and colour ("accent" when none).
struct SaveShotSuggestion {
  std::string icon{};
  std::function<void(QPainter& painter, const QColor& colour, double size)> iconBuilder{};
  QString text{};
  std::optional<QColor> colour{};
};

// The name after a tap on a suggestion: none when the trimmed name already
// contains the text anywhere; else the text, or the name, a space and the
// text when the name is not empty.
std::optional<QString> nameWithSuggestion(const QString& name, const QString& suggestion);

// The suggestions in order, each text only once (the first wins).
std::vector<SaveShotSuggestion> uniqueSuggestions(std::vector<SaveShotSuggestion> suggestions);

// Where the place-name suggestions look: the scene pin, and the camera pin
// with its camera option; without pins the map's target, else the planning place.
struct SuggestionPoints {
  std::optional<common::GeoPoint> scene{};
  std::optional<common::GeoPoint> camera{};
};
SuggestionPoints suggestionPoints(std::optional<common::GeoPoint> scenePin, std::optional<common::GeoPoint> cameraPin,
                                  std::optional<common::GeoPoint> mapTarget, std::optional<common::GeoPoint> place);

// The place names as suggestions: the scene's with a place icon, then the
// camera's with a camera icon, at most six in all.
std::vector<SaveShotSuggestion> locationSuggestions(const std::vector<std::string>& sceneNames,
                                                    const std::vector<std::string>& cameraNames);

// "Plan " + the planning date + " " + the planning time: the date by the
// user's date format, else year-month-day as numbers; the clock time by the
// user's clock format in the language of `context`.
QString defaultNewPlanName(const QWidget* context);

}  // namespace orvane::home
