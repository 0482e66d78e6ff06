// Fuzzes the two readers of palette texts: the import of a pasted or picked
// theme file (parsePaletteJson) and the stored custom palette read at start-up
// (themePaletteFromJson of the decoded preference). Each either refuses the
// text with ThemeFormatError or gives a custom palette whose JSON form reads
// back to the same palette. Seeds: an exported preset, a partial palette and
// damaged texts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "common/settings/theme_palette.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::common;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto checkRoundTrip = [](const ThemePalette& palette) {
    if (palette.preset != ThemePreset::custom) orvane::fuzz::finding("a read palette that is not the custom one");
    if (themePaletteFromJson(paletteToJson(palette)) != palette) {
      orvane::fuzz::finding("a palette whose JSON form reads back otherwise");
    }
  };
  try {
    checkRoundTrip(parsePaletteJson(text, builtInPalette(ThemePreset::auroraTeal)));
  } catch (const ThemeFormatError&) {
  }
  try {
    checkRoundTrip(themePaletteFromJson(orvane::base::parseJson<nlohmann::ordered_json>(text)));
  } catch (const ThemeFormatError&) {
  } catch (const nlohmann::ordered_json::exception&) {
  }
  return 0;
}
