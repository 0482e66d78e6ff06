#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/settings/argb_color.h"

namespace orvane::common::inline settings {

// The palette choices, stored by member name ("auroraTeal", ..., "custom").
enum class ThemePreset {
  auroraTeal,
  goldenHour,
  nebulaViolet,
  nightVision,
  deepSpace,
  slate,
  daylight,
  paperWarm,
  daybreak,
  blossom,
  custom,
};

enum class Brightness { dark, light };

// The application's colours: one of the built-in presets or the user's own.
struct ThemePalette {
  ThemePreset preset = ThemePreset::auroraTeal;
  ArgbColor background;
  ArgbColor surface;
  ArgbColor surfaceAlt;
  ArgbColor border;
  ArgbColor text;
  ArgbColor dimText;
  ArgbColor accent;
  ArgbColor accentInk;     // text drawn on accent
  ArgbColor accentSoft;    // accent at a low alpha
  ArgbColor accentBorder;  // accent at a middle alpha
  ArgbColor off;
  Brightness brightness = Brightness::dark;
  ArgbColor sun;
  ArgbColor moon;
  ArgbColor milkyWayCore;
  ArgbColor milkyWay;
  ArgbColor satellite;
  ArgbColor airplane;
  ArgbColor rocket;
  ArgbColor rocketSunlit;
  ArgbColor statusGood;
  ArgbColor statusCaution;
  ArgbColor statusBad;
  ArgbColor selectionRed;
  ArgbColor guide;
  ArgbColor guideInk;
  ArgbColor datePast;
  ArgbColor dateToday;
  ArgbColor dateFuture;

  friend bool operator==(const ThemePalette&, const ThemePalette&) = default;
};

// A palette text that cannot be imported; the message says why ("Expected a
// theme JSON object", "No recognised theme values", or the JSON decoder's).
class ThemeFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The member name of a preset ("auroraTeal").
std::string_view themePresetName(ThemePreset preset);

// The preset of a stored name; auroraTeal for a name that is none of them.
ThemePreset themePresetByName(std::string_view name);

// The palette of a built-in preset. Throws std::invalid_argument for custom,
// which has no built-in palette.
const ThemePalette& builtInPalette(ThemePreset preset);

// The palette's JSON form: 29 members in a fixed order, each colour as its
// integer 0xAARRGGBB value, "brightness" 0 for dark and 1 for light; the preset
// is not written.
nlohmann::ordered_json paletteToJson(const ThemePalette& palette);

// The JSON form indented by two spaces per level (the export format).
std::string paletteToPrettyJson(const ThemePalette& palette);

// A custom palette from a JSON form: "brightness" 1 gives light, anything
// else dark; a missing colour takes the auroraTeal value, except the three date
// colours, which follow the daylight preset for a light palette. Throws
// ThemeFormatError for a value that is not an object or a colour member that is
// not an integer in 0..0xFFFFFFFF.
ThemePalette themePaletteFromJson(const nlohmann::ordered_json& json);

// Imports a palette from text (the clipboard): every member of the JSON object
// that names a palette value and holds an acceptable value replaces that value
// of `base`. Colours may be integers in 0..0xFFFFFFFF or "#RRGGBB" (opaque) or
// "#AARRGGBB" texts; "brightness" must be 0 or 1; anything else is skipped.
// Byte-order marks are ignored. The result has preset custom. Throws
// ThemeFormatError when the text is not JSON, not an object, or gives no value.
ThemePalette parsePaletteJson(std::string_view text, const ThemePalette& base);

}  // namespace orvane::common::settings
