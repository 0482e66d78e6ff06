/*
 * Turns the app's theme palette into the style text for a Google map. mapStylePalette first picks
 * a palette of the wanted brightness, then themedGoogleMapStyle blends its colours into one shade
 * per map feature and writes the rules as JSON. Blending is done on real channels, and rounding to
 * bytes happens only when a colour is written out, so mixed colours can be mixed again without
 * adding rounding errors.
 */
#include "map/engines/themed_google_map_style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace orvane::map {
namespace {

using common::ArgbColor;
using common::Brightness;
using common::ThemePalette;
using common::ThemePreset;

// A colour of four real channels, 0..1.
struct Rgba {
  double r, g, b, a;
};

Rgba real(ArgbColor colour) {
  return {colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0, colour.alpha() / 255.0};
}

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

Rgba mix(Rgba a, Rgba b, double t) {
  const auto lerp = [t](double x, double y) { return clamp01(x * (1 - t) + y * t); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// Clamping keeps each channel within two hex digits, so the text is seven characters and fills the
// buffer exactly with its terminator. A channel of 0.5 is 127.5, rounds to 128 and prints as 80.
std::string text(Rgba colour) {
  const auto byte = [](double channel) { return static_cast<int>(std::lround(clamp01(channel) * 255.0)); };
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", byte(colour.r), byte(colour.g), byte(colour.b));
  return buffer;
}

// The order matters: mapStylePalette takes the first preset of the wanted brightness, so moving an
// entry can change the map's colours.
constexpr std::array kPresetOrder{ThemePreset::auroraTeal, ThemePreset::goldenHour, ThemePreset::nebulaViolet,
                                  ThemePreset::nightVision, ThemePreset::deepSpace,  ThemePreset::slate,
                                  ThemePreset::daylight,    ThemePreset::paperWarm,  ThemePreset::daybreak,
                                  ThemePreset::blossom};

}  // namespace

std::string googleColourText(ArgbColor colour) { return text(real(colour)); }

std::string googleMapTypeName(HomeMapType type, bool satelliteRoads) {
  switch (type) {
    case HomeMapType::standard:
      return "roadmap";
    case HomeMapType::terrain:
      return "terrain";
    case HomeMapType::satellite:
    case HomeMapType::hybrid:
      break;
  }
  return satelliteRoads ? "hybrid" : "satellite";
}

ThemePalette mapStylePalette(HomeMapAppearance appearance, const ThemePalette& current) {
  // Automatic takes on the current brightness, so it always ends in the current palette. Only an
  // explicit light or dark can lead to a preset.
  const bool wantDark = appearance == HomeMapAppearance::dark ||
                        (appearance == HomeMapAppearance::automatic && current.brightness == Brightness::dark);
  const Brightness wanted = wantDark ? Brightness::dark : Brightness::light;
  if (current.brightness == wanted) return current;
  for (const ThemePreset preset : kPresetOrder) {
    const ThemePalette& palette = common::builtInPalette(preset);
    if (palette.brightness == wanted) return palette;
  }
  // Reached when no listed preset has the wanted brightness; the map then keeps the current
  // colours.
  return current;
}

std::optional<std::string> themedGoogleMapStyle(HomeMapType type, HomeMapAppearance appearance,
                                                const ThemePalette& current) {
  if (type != HomeMapType::standard) return std::nullopt;
  const ThemePalette p = mapStylePalette(appearance, current);
  // Read from the chosen palette and not from the appearance, so the blends fit the colours in use
  // even when the search fell back.
  const bool dark = p.brightness == Brightness::dark;
  const Rgba background = real(p.background), surface = real(p.surface), surfaceAlt = real(p.surfaceAlt),
             border = real(p.border), textColour = real(p.text), dimText = real(p.dimText), accent = real(p.accent),
             good = real(p.statusGood), moon = real(p.moon);

  const Rgba base = dark ? mix(background, surface, 0.54) : mix(background, surface, 0.42);
  const Rgba labelText = dark ? textColour : dimText;
  const Rgba road = dark ? mix(surfaceAlt, textColour, 0.08) : mix(surfaceAlt, surface, 0.46);
  // The order of arguments differs between the branches. Dark adds 24% accent to the alternate
  // surface; light starts from the accent and adds 64% surface, leaving 36% accent. A higher
  // number thus means more tint in dark and less in light.
  const Rgba highway = dark ? mix(surfaceAlt, accent, 0.24) : mix(accent, surface, 0.64);
  const Rgba park = dark ? mix(background, good, 0.15) : mix(good, surface, 0.76);
  const Rgba water = dark ? mix(background, moon, 0.2) : mix(moon, surface, 0.74);
  const Rgba locality = dark ? mix(textColour, accent, 0.24) : mix(textColour, accent, 0.18);
  const Rgba highwayLabel = dark ? mix(textColour, accent, 0.28) : textColour;
  const Rgba roadLabel = dark ? dimText : textColour;

  struct Rule {
    const char* featureType;  // null: no key
    const char* elementType;
    Rgba colour;
  };
  // Google applies the rules in order, so the general ones must stay first. The water label
  // stroke, for example, replaces the base stroke set by the third rule.
  const Rule rules[] = {
      {nullptr, "geometry", base},
      {nullptr, "labels.text.fill", labelText},
      {nullptr, "labels.text.stroke", base},
      {"administrative", "geometry.stroke", border},
      {"administrative.locality", "labels.text.fill", locality},
      {"poi", "labels.text.fill", mix(dimText, accent, 0.2)},
      {"poi.park", "geometry", park},
      {"poi.park", "labels.text.fill", mix(good, textColour, 0.24)},
      {"road", "geometry", road},
      {"road", "geometry.stroke", mix(border, background, 0.32)},
      {"road", "labels.text.fill", roadLabel},
      {"road.highway", "geometry", highway},
      {"road.highway", "geometry.stroke", mix(highway, background, 0.34)},
      {"road.highway", "labels.text.fill", highwayLabel},
      {"transit", "geometry", mix(surfaceAlt, dimText, 0.12)},
      {"water", "geometry", water},
      {"water", "labels.text.fill", mix(moon, dimText, 0.42)},
      {"water", "labels.text.stroke", water},
  };
  // The ordered type keeps keys as inserted, so the same palette gives the same text.
  nlohmann::ordered_json style = nlohmann::ordered_json::array();
  for (const Rule& rule : rules) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    // Leaving the key out makes the rule apply to all features.
    if (rule.featureType) entry["featureType"] = rule.featureType;
    entry["elementType"] = rule.elementType;
    nlohmann::ordered_json styler = nlohmann::ordered_json::object();
    styler["color"] = text(rule.colour);
    entry["stylers"] = nlohmann::ordered_json::array();
    entry["stylers"].push_back(std::move(styler));
    style.push_back(std::move(entry));
  }
  return style.dump();
}

}  // namespace orvane::map
