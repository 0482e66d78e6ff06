#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "home/save_shot/save_shot_suggestions.h"

class QObject;
class QWidget;

namespace orvane::home {

// The focal-length tag: empty when the value (mm) is not finite or not above
// 0; else the value with one decimal when it lies 0.05 or more from a whole
// number, otherwise the whole number, followed by "mm" ("24mm", "24.5mm").
std::string formatFocalLengthTag(double focalLengthMm);

// The home's selected ephemeris category clamped to 0..4.
int ephemerisCategoryIndex(int selected);

// The label of category `index`: astro, time-lapse, alignment, sky objects,
// and weather for any other index, in the messages above `context`.
QString ephemerisCategoryLabel(const QObject* context, int index);

// The label of the selected category, empty while it is astro (0) and the
// Sun stands above −4 degrees (daylight is no astro moment).
QString ephemerisCategoryTag(const QObject* context, int selected, double sunAltitude);

// The title of the tool open in the home workspace (the ephemeris panel's
// embedded tool, as its header shows it), or none while no tool is open.
std::optional<QString> openToolTitle();

// Appends the trimmed text unless it is empty or the list already holds it
// ignoring case.
void addUniqueTag(QStringList& tags, const QString& text);

// What the context chips of a saved shot are made of.
struct ShotContextInputs {
  std::optional<common::GeoPoint> cameraPin{};
  std::optional<common::GeoPoint> scenePin{};
  double sunAltitude = 0;   // degrees
  double moonAltitude = 0;  // degrees
};

// The chips, in order: the camera-to-scene distance (ruler icon) when both
// pins are placed; the Sun's rounded altitude (twilight icon, the palette's
// sun colour) from −18 to 12 degrees inclusive; the Moon's (moon icon, moon
// colour) from −2 to 25 degrees inclusive.
std::vector<SaveShotSuggestion> shotContextChips(const QWidget* context, const ShotContextInputs& inputs);

// The chips' inputs now: the home map's camera and scene pins and the
// planning context's Sun and Moon altitudes.
ShotContextInputs currentShotContextInputs();

// The tags the save dialog proposes for the current moment, each once: the
// lens's focal-length tag, the selected ephemeris category's tag and the
// title of the open workspace tool.
std::vector<SaveShotSuggestion> shotTagSuggestions(const QWidget* context);

}  // namespace orvane::home
