#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/settings/argb_color.h"
#include "platform/ui/brightness.h"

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

using platform::ui::Brightness;

// The application's colour roles, in one list, in the order of the palette's
// JSON form: the surface colours, which differ between presets (background to
// off), then the marks (sun to dateFuture), the sky-body, traffic, status,
// guide and date colours. In the JSON form "brightness" sits between the two.
#define ORVANE_PALETTE_SURFACE_COLORS(X)         \
  X(background)                                  \
  X(surface)                                     \
  X(surfaceAlt)                                  \
  X(border)                                      \
  X(text)                                        \
  X(dimText)                                     \
  X(accent)                                      \
  X(accentInk)    /* text drawn on accent */     \
  X(accentSoft)   /* accent at a low alpha */    \
  X(accentBorder) /* accent at a middle alpha */ \
  X(off)
#define ORVANE_PALETTE_MARK_COLORS(X) \
  X(sun)                              \
  X(moon)                             \
  X(milkyWayCore)                     \
  X(milkyWay)                         \
  X(satellite)                        \
  X(airplane)                         \
  X(rocket)                           \
  X(rocketSunlit)                     \
  X(statusGood)                       \
  X(statusCaution)                    \
  X(statusBad)                        \
  X(selectionRed)                     \
  X(guide)                            \
  X(guideInk)                         \
  X(datePast)                         \
  X(dateToday)                        \
  X(dateFuture)
#define ORVANE_PALETTE_COLORS(X) ORVANE_PALETTE_SURFACE_COLORS(X) ORVANE_PALETTE_MARK_COLORS(X)

// The application's colours: one of the built-in presets or the user's own,
// one member per colour role.
struct ThemePalette {
  ThemePreset preset = ThemePreset::auroraTeal;
  Brightness brightness = Brightness::dark;
#define ORVANE_PALETTE_MEMBER(role) ArgbColor role;
  ORVANE_PALETTE_COLORS(ORVANE_PALETTE_MEMBER)
#undef ORVANE_PALETTE_MEMBER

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
// ThemeFormatError when the text is not JSON, nests deeper than
// base::kMaxJsonNesting, is not an object, or gives no value.
ThemePalette parsePaletteJson(std::string_view text, const ThemePalette& base);

}  // namespace orvane::common::settings
