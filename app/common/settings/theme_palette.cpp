#include "common/settings/theme_palette.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/json_parse.h"

namespace orvane::common::inline settings {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::uint32_t kMaxColorValue = 0xFFFFFFFFu;

// The JSON members in their order; brightness has no colour member.
struct PaletteKey {
  const char* name;
  ArgbColor ThemePalette::*color;
};
constexpr const char* kBrightnessKey = "brightness";
#define ORVANE_PALETTE_KEY(role) PaletteKey{#role, &ThemePalette::role},
constexpr std::array kPaletteKeys = {
    ORVANE_PALETTE_SURFACE_COLORS(ORVANE_PALETTE_KEY) PaletteKey{kBrightnessKey, nullptr},
    ORVANE_PALETTE_MARK_COLORS(ORVANE_PALETTE_KEY)};
#undef ORVANE_PALETTE_KEY
constexpr std::size_t kColorCount = kPaletteKeys.size() - 1;
#define ORVANE_COUNT_ROLE(role) +1
constexpr std::size_t kSurfaceColorCount = 0 ORVANE_PALETTE_SURFACE_COLORS(ORVANE_COUNT_ROLE);
#undef ORVANE_COUNT_ROLE

constexpr std::array<std::pair<ThemePreset, const char*>, 11> kPresetNames = {{
    {ThemePreset::auroraTeal, "auroraTeal"},
    {ThemePreset::goldenHour, "goldenHour"},
    {ThemePreset::nebulaViolet, "nebulaViolet"},
    {ThemePreset::nightVision, "nightVision"},
    {ThemePreset::deepSpace, "deepSpace"},
    {ThemePreset::slate, "slate"},
    {ThemePreset::daylight, "daylight"},
    {ThemePreset::paperWarm, "paperWarm"},
    {ThemePreset::daybreak, "daybreak"},
    {ThemePreset::blossom, "blossom"},
    {ThemePreset::custom, "custom"},
}};

// The colours that differ between presets, in the palette's order from
// background to off.
using SurfaceColors = std::array<std::uint32_t, kSurfaceColorCount>;
using GuideColors = std::array<std::uint32_t, 2>;
using DateColors = std::array<std::uint32_t, 3>;

// The sky-body, traffic and status colours keep their meaning in every preset:
// the marks from sun to selectionRed, in the palette's order.
constexpr std::array<std::uint32_t, 12> kSharedMarks = {0xFFFF871D, 0xFF408CFF, 0xFF2DAA2D, 0xFF74712D,
                                                        0xFF49E0FF, 0xFFFFC107, 0xFFFF6A3D, 0xFF34C759,
                                                        0xFF4CD964, 0xFFFF9F0A, 0xFFFF453A, 0xFFEA4335};
static_assert(kSharedMarks.size() + GuideColors().size() + DateColors().size() == kColorCount - kSurfaceColorCount,
              "a preset row gives every mark of the palette");

constexpr DateColors kDarkDates = {0xFFFBB600, 0xFF2ECC71, 0xFFAAEEFF};
constexpr DateColors kLightDates = {0xFFB45309, 0xFF15803D, 0xFF1470C4};

// A preset's palette: its surface colours, the shared marks, its guide and date
// colours, in the palette's colour order.
ThemePalette row(ThemePreset preset, Brightness brightness, const SurfaceColors& surface, const GuideColors& guide,
                 const DateColors& dates) {
  std::array<std::uint32_t, kColorCount> values{};
  auto end = std::copy(surface.begin(), surface.end(), values.begin());
  end = std::copy(kSharedMarks.begin(), kSharedMarks.end(), end);
  end = std::copy(guide.begin(), guide.end(), end);
  std::copy(dates.begin(), dates.end(), end);

  ThemePalette p;
  p.preset = preset;
  p.brightness = brightness;
  const std::uint32_t* value = values.data();
  for (const PaletteKey& key : kPaletteKeys) {
    if (key.color != nullptr) p.*key.color = ArgbColor{*value++};
  }
  return p;
}

const std::array<ThemePalette, 10>& presetTable() {
  static const std::array<ThemePalette, 10> table = {
      row(ThemePreset::auroraTeal, Brightness::dark,
          {0xFF121626, 0xFF1E2438, 0xFF28304A, 0xFF333B58, 0xFFF3F5FB, 0xFF9098B5, 0xFF3FE3B4, 0xFF06251B, 0x263FE3B4,
           0x6B3FE3B4, 0xFF2B3350},
          {0xFFFFD400, 0xFF2B2300}, kDarkDates),
      row(ThemePreset::goldenHour, Brightness::dark,
          {0xFF17130C, 0xFF241D12, 0xFF332817, 0xFF43361F, 0xFFF6F1E8, 0xFFB7A98C, 0xFFF2B33C, 0xFF2A1C03, 0x26F2B33C,
           0x6BF2B33C, 0xFF3A2F1A},
          {0xFF4FD3FF, 0xFF062535}, kDarkDates),
      row(ThemePreset::nebulaViolet, Brightness::dark,
          {0xFF141121, 0xFF1F1A33, 0xFF2B2447, 0xFF3A3160, 0xFFF2EFFA, 0xFFA39BC4, 0xFFA98BFF, 0xFF160A30, 0x29A98BFF,
           0x6BA98BFF, 0xFF2E2750},
          {0xFFFFD400, 0xFF2B2300}, kDarkDates),
      row(ThemePreset::nightVision, Brightness::dark,
          {0xFF0A0607, 0xFF160A0B, 0xFF21100F, 0xFF3A1614, 0xFFE8C9C7, 0xFF9A5E5C, 0xFFFF4A4A, 0xFF1A0202, 0x21FF4A4A,
           0x6BFF4A4A, 0xFF2A1211},
          {0xFFFFD400, 0xFF2B2300}, kDarkDates),
      row(ThemePreset::deepSpace, Brightness::dark,
          {0xFF080B1A, 0xFF121A33, 0xFF1B264A, 0xFF293A66, 0xFFEAEEF8, 0xFF8090BC, 0xFF3E72F0, 0xFFFFFFFF, 0x2E3E72F0,
           0x803E72F0, 0xFF1D2748},
          {0xFFFFD400, 0xFF2B2300}, kDarkDates),
      row(ThemePreset::slate, Brightness::dark,
          {0xFF0F1318, 0xFF1A1F29, 0xFF262D3A, 0xFF333B49, 0xFFECEEF2, 0xFF8B93A3, 0xFF8FA6C4, 0xFF0C1117, 0x268FA6C4,
           0x6B8FA6C4, 0xFF262D3A},
          {0xFFFFD400, 0xFF2B2300}, kDarkDates),
      row(ThemePreset::daylight, Brightness::light,
          {0xFFEEF1F6, 0xFFFFFFFF, 0xFFE6EAF2, 0xFFD7DCE7, 0xFF1B2030, 0xFF6B7488, 0xFF15C295, 0xFFFFFFFF, 0x2115C295,
           0x7315C295, 0xFFCFD5E2},
          {0xFFE85D04, 0xFFFFFFFF}, kLightDates),
      row(ThemePreset::paperWarm, Brightness::light,
          {0xFFF4EEE1, 0xFFFFFDF7, 0xFFEBE3D2, 0xFFDDD2BC, 0xFF2C2618, 0xFF8C8068, 0xFFD9822B, 0xFFFFFFFF, 0x24D9822B,
           0x66D9822B, 0xFFDDD3C0},
          {0xFF1E5EDB, 0xFFFFFFFF}, kLightDates),
      row(ThemePreset::daybreak, Brightness::light,
          {0xFFE9EFF8, 0xFFFFFFFF, 0xFFDCE5F2, 0xFFCCD7E9, 0xFF142039, 0xFF65789F, 0xFF3A6FF0, 0xFFFFFFFF, 0x1F3A6FF0,
           0x6B3A6FF0, 0xFFCDD7E8},
          {0xFFE85D04, 0xFFFFFFFF}, kLightDates),
      row(ThemePreset::blossom, Brightness::light,
          {0xFFF6ECEE, 0xFFFFFFFF, 0xFFEFDFE3, 0xFFE5D2D7, 0xFF2B1B22, 0xFF90757F, 0xFFE85C77, 0xFFFFFFFF, 0x1FE85C77,
           0x6BE85C77, 0xFFE6D6DA},
          {0xFF1E5EDB, 0xFFFFFFFF}, kLightDates),
  };
  return table;
}

// The integer's colour value when it is one in 0..0xFFFFFFFF.
std::optional<std::uint32_t> colorInteger(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v <= kMaxColorValue) return static_cast<std::uint32_t>(v);
  } else if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v >= 0 && v <= static_cast<std::int64_t>(kMaxColorValue)) return static_cast<std::uint32_t>(v);
  }
  return std::nullopt;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "#RRGGBB" (opaque) or "#AARRGGBB".
std::optional<std::uint32_t> colorText(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (!isHexDigit(c)) return std::nullopt;
    const std::uint32_t digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    value = (value << 4) | digit;
  }
  return text.size() == 7 ? (value | 0xFF000000u) : value;
}

std::string withoutByteOrderMarks(std::string_view text) {
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, kByteOrderMark.size()) == kByteOrderMark) {
      i += kByteOrderMark.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace

std::string_view themePresetName(ThemePreset preset) {
  for (const auto& [member, name] : kPresetNames) {
    if (member == preset) return name;
  }
  throw std::invalid_argument("unknown theme preset");
}

ThemePreset themePresetByName(std::string_view name) {
  for (const auto& [member, memberName] : kPresetNames) {
    if (name == memberName) return member;
  }
  return ThemePreset::auroraTeal;
}

const ThemePalette& builtInPalette(ThemePreset preset) {
  for (const ThemePalette& palette : presetTable()) {
    if (palette.preset == preset) return palette;
  }
  throw std::invalid_argument("the custom theme preset has no built-in palette");
}

Json paletteToJson(const ThemePalette& palette) {
  Json json = Json::object();
  for (const PaletteKey& key : kPaletteKeys) {
    if (key.color == nullptr) {
      json[key.name] = palette.brightness == Brightness::light ? 1 : 0;
    } else {
      json[key.name] = (palette.*key.color).value;
    }
  }
  return json;
}

std::string paletteToPrettyJson(const ThemePalette& palette) { return paletteToJson(palette).dump(2); }

ThemePalette themePaletteFromJson(const Json& json) {
  if (!json.is_object()) throw ThemeFormatError("Expected a theme JSON object");
  ThemePalette palette = builtInPalette(ThemePreset::auroraTeal);
  palette.preset = ThemePreset::custom;
  const auto brightness = json.find(kBrightnessKey);
  palette.brightness =
      brightness != json.end() && brightness->is_number_integer() && *brightness == 1 ? Brightness::light
                                                                                       : Brightness::dark;
  if (palette.brightness == Brightness::light) {
    const ThemePalette& daylight = builtInPalette(ThemePreset::daylight);
    palette.datePast = daylight.datePast;
    palette.dateToday = daylight.dateToday;
    palette.dateFuture = daylight.dateFuture;
  }
  for (const PaletteKey& key : kPaletteKeys) {
    if (key.color == nullptr) continue;
    const auto member = json.find(key.name);
    if (member == json.end()) continue;
    const auto value = colorInteger(*member);
    if (!value) throw ThemeFormatError(std::string("theme colour \"") + key.name + "\" is not a colour integer");
    palette.*key.color = ArgbColor{*value};
  }
  return palette;
}

ThemePalette parsePaletteJson(std::string_view text, const ThemePalette& base) {
  Json decoded;
  try {
    decoded = base::parseJson<Json>(withoutByteOrderMarks(text));
  } catch (const Json::exception& error) {
    throw ThemeFormatError(error.what());
  }
  if (!decoded.is_object()) throw ThemeFormatError("Expected a theme JSON object");

  Json merged = paletteToJson(base);
  int accepted = 0;
  for (const PaletteKey& key : kPaletteKeys) {
    const auto member = decoded.find(key.name);
    if (member == decoded.end()) continue;
    std::optional<std::uint32_t> value;
    if (key.color == nullptr) {
      if (member->is_number_integer() && (*member == 0 || *member == 1)) value = member->get<std::uint32_t>();
    } else if (member->is_string()) {
      value = colorText(member->get<std::string>());
    } else {
      value = colorInteger(*member);
    }
    if (!value) continue;
    merged[key.name] = *value;
    ++accepted;
  }
  if (accepted == 0) throw ThemeFormatError("No recognised theme values");
  return themePaletteFromJson(merged);
}

}  // namespace orvane::common::settings
