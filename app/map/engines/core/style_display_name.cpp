/*
 * Builds the label shown for a map style by joining a brand with a style word looked up through
 * the caller's message function. styleDisplayName tests the provider groups in order and hands
 * Thunderforest and MapTiler styles to their own functions, which put a fixed space after the
 * brand. The remaining brands go through joinLabelParts, which looks at the two characters that
 * meet to decide on the space. A style without a label of its own falls back to its styleId, and
 * nothing is kept between calls.
 */
#include "map/engines/core/style_display_name.h"

#include <cstdint>

namespace orvane::map {
namespace {

using S = HomeMapStyle;

// Decodes the UTF-8 code point that starts at `at` (a continuation byte is
// taken as itself, so broken text never reads past the end).
char32_t codePointAt(std::string_view text, std::size_t at) {
  // Read as unsigned, because a plain char may be signed and a byte such as 0xE5 would then be
  // negative in the shifts and comparisons below.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  // The high bits of the lead byte give the sequence length: 0xE5 (1110 0101) starts one of 3
  // bytes, while a stray continuation byte such as 0x9B matches no pattern and counts as 1.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text is reduced to its lead byte, which keeps the loop
  // below inside the text.
  if (at + static_cast<std::size_t>(length) > text.size()) length = 1;
  if (length == 1) return lead;
  char32_t cp = lead & (0x7F >> (length + 1));
  for (int i = 1; i < length; ++i) cp = (cp << 6) | (byte(at + static_cast<std::size_t>(i)) & 0x3F);
  return cp;
}

// Walks back over continuation bytes (10xxxxxx) to the start of the last character: for three
// characters of 3 bytes each the result is 6. The text must not be empty, as size() - 1 would wrap
// round; joinLabelParts returns early for empty parts.
std::size_t lastCodePointStart(std::string_view text) {
  std::size_t at = text.size() - 1;
  while (at > 0 && (static_cast<std::uint8_t>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

bool isCjk(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF);
}

// The space is fixed because the brands passed in are Latin. With an empty word it stays at the
// end, unlike in joinLabelParts.
std::string withBrand(std::string_view brand, const std::string& word) { return std::string(brand) + " " + word; }

std::string_view styleWordKey(HomeMapType type) {
  switch (type) {
    case HomeMapType::satellite: return "text_satellite";
    case HomeMapType::terrain: return "text_terrain";
    default: return "hmprefs_style_standard";
  }
}

}  // namespace

std::string joinLabelParts(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  // Only the two characters that meet count: "天地图" and "卫星" join without a space, "天地图" and
  // "Satellite" with one. Both parts are non-empty here, as the two helpers require.
  const bool bothCjk = isCjk(codePointAt(a, lastCodePointStart(a))) && isCjk(codePointAt(b, 0));
  std::string joined(a);
  if (!bothCjk) joined.push_back(' ');
  joined.append(b);
  return joined;
}

std::optional<std::string> maptilerStyleLabel(const StyleLabelMessages& messages, HomeMapStyle style) {
  const auto word = [&](std::string_view key) { return withBrand("MapTiler", messages(key)); };
  switch (style) {
    case S::maptilerStreets: return word("mstyle_streets");
    case S::maptilerBright: return word("mstyle_bright");
    case S::maptilerTopo: return word("mstyle_topo");
    case S::maptilerOutdoor: return word("mstyle_outdoor");
    case S::maptilerWinter: return word("mstyle_winter");
    case S::maptilerLandscape: return word("mstyle_landscape");
    case S::maptilerOcean: return word("mstyle_ocean");
    case S::maptilerBasic: return word("mstyle_basic");
    case S::maptilerSatellite: return word("text_satellite");
    case S::maptilerSatelliteLowres: return word("mstyle_satellite_lowres");
    case S::maptilerHillshade: return word("mstyle_hillshade");
    case S::maptilerOpenStreetMap: return std::string("MapTiler OpenStreetMap");
    case S::maptilerBackdrop: return std::string("MapTiler Backdrop");
    case S::maptilerDataviz: return std::string("MapTiler Dataviz");
    default: return std::nullopt;
  }
}

std::optional<std::string> thunderforestStyleLabel(const StyleLabelMessages& messages, HomeMapStyle style) {
  const auto word = [&](std::string_view key) { return withBrand("Thunderforest", messages(key)); };
  switch (style) {
    case S::thunderforestTransport: return word("mstyle_transport");
    case S::thunderforestTransportDark: return word("mstyle_transport_dark");
    case S::thunderforestNeighbourhood: return word("mstyle_neighbourhood");
    case S::thunderforestAtlas: return word("mstyle_atlas");
    case S::thunderforestOutdoors: return word("mstyle_outdoors");
    case S::thunderforestLandscape: return word("mstyle_landscape");
    case S::thunderforestCycle: return std::string("Thunderforest OpenCycleMap");
    case S::thunderforestSpinalMap: return std::string("Thunderforest Spinal Map");
    case S::thunderforestPioneer: return std::string("Thunderforest Pioneer");
    case S::thunderforestMobileAtlas: return std::string("Thunderforest Mobile Atlas");
    default: return std::nullopt;
  }
}

std::string styleDisplayName(const StyleLabelMessages& messages, HomeMapStyle style) {
  // The fallback covers a style that the group test accepts but the switch has no case for.
  if (isThunderforestStyle(style)) return thunderforestStyleLabel(messages, style).value_or(std::string(styleId(style)));
  if (isMaptilerStyle(style)) return maptilerStyleLabel(messages, style).value_or(std::string(styleId(style)));
  const auto join = [&](std::string_view brand, std::string_view wordKey) {
    return joinLabelParts(brand, messages(wordKey));
  };
  // Serves the providers whose word follows from the map type; the Amap lines name their keys
  // directly.
  const std::string_view word = styleWordKey(homeMapTypeForStyle(style));
  if (style == S::amapStandard) return join(messages("text_amap"), "hmprefs_style_standard");
  // The standard style has returned above, so whatever else belongs to Amap is labelled as
  // satellite.
  if (isAmapStyle(style)) return join(messages("text_amap"), "text_satellite");
  if (isTencentStyle(style)) return join(messages("text_tencent"), word);
  if (isBaiduStyle(style)) return join(messages("text_baidu"), word);
  if (isGoogleStyle(style)) return join(messages("text_google"), word);
  if (isMapboxStyle(style)) return join("Mapbox", word);
  switch (style) {
    case S::ignSatellite: return join("IGN", "text_satellite");
    case S::esriWorldImagery: return join("Esri", "mstyle_world_imagery");
    case S::windyOutdoors: return join("Windy", "mstyle_outdoors");
    case S::osm: return "OpenStreetMap";
    case S::tiandituSatellite: return join("天地图", "text_satellite");
    case S::geovisStandard: return join("星图地球", "hmprefs_style_standard");
    case S::geovisSatellite: return join("星图地球", "text_satellite");
    default: return std::string(styleId(style));
  }
}

}  // namespace orvane::map
