/*
 * Maps a catalogue type code to a display name, filter advice, an icon and a timeline colour. The
 * functions are independent and keep no state; they share the exact code comparison and the galaxy
 * group, while the other groups differ from one mapping to the next. A new type code therefore has
 * to be considered in each function, or it takes that function's fallback.
 */
#include "planning/deep_sky/core/deep_sky_type_groups.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace orvane::planning {

namespace {

bool isOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool isGalaxy(std::string_view code) { return isOneOf(code, {"G", "GPair", "GTrpl", "GGroup"}); }

}  // namespace

// Whole codes are compared, so * and ** stay distinct and the order of the rows does not matter.
std::string deepSkyTypeName(std::string_view typeCode) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kNames{{
      {"*", "Star"},
      {"**", "Double star"},
      {"*Ass", "Association"},
      {"OCl", "Open cluster"},
      {"GCl", "Globular cluster"},
      {"Cl+N", "Cluster + nebula"},
      {"G", "Galaxy"},
      {"GPair", "Galaxy pair"},
      {"GTrpl", "Galaxy triplet"},
      {"GGroup", "Galaxy group"},
      {"PN", "Planetary nebula"},
      {"HII", "HII region"},
      {"DrkN", "Dark nebula"},
      {"EmN", "Emission nebula"},
      {"Neb", "Nebula"},
      {"RfN", "Reflection nebula"},
      {"SNR", "Supernova remnant"},
      {"Nova", "Nova"},
      {"Other", "Other"},
  }};
  for (const auto& [code, name] : kNames) {
    if (code == typeCode) return std::string(name);
  }
  return std::string(typeCode);
}

// Neb and Cl+N, like the star and cluster codes, match no group here and get the dual narrowband
// advice, although the icon and colour mappings do group them. The returned keys view string
// literals, so they never dangle.
FilterAdvice filterAdviceFor(std::string_view typeCode) {
  if (isGalaxy(typeCode) || isOneOf(typeCode, {"RfN", "DrkN"})) {
    return {"deep_sky_filter_broadband", "deep_sky_filter_broadband_detail", FilterAdviceColour::statusCaution};
  }
  if (isOneOf(typeCode, {"HII", "EmN"})) {
    return {"deep_sky_filter_ha_sii", "deep_sky_filter_ha_sii_detail", FilterAdviceColour::statusGood};
  }
  if (isOneOf(typeCode, {"PN", "SNR"})) {
    return {"deep_sky_filter_oiii_caution", "deep_sky_filter_oiii_caution_detail", FilterAdviceColour::statusCaution};
  }
  return {"deep_sky_filter_dual_narrowband", "deep_sky_filter_dual_narrowband_detail", FilterAdviceColour::dimText};
}

// Cl+N counts as a cluster here, whereas deepSkyTypeColour gives it a colour of its own.
DeepSkyTypeIcon deepSkyTypeIconFor(std::string_view typeCode) {
  if (isGalaxy(typeCode)) return DeepSkyTypeIcon::infinityLoop;
  if (isOneOf(typeCode, {"OCl", "GCl", "*Ass", "Cl+N"})) return DeepSkyTypeIcon::scatteredGrain;
  if (isOneOf(typeCode, {"PN", "HII", "EmN", "RfN", "Neb", "DrkN", "SNR"})) return DeepSkyTypeIcon::blurredCircle;
  return DeepSkyTypeIcon::sparkle;
}

// PN is tested apart from the other nebulae because it has its own colour; plain clusters and
// stars take the accent.
std::uint32_t deepSkyTypeColour(const common::DeepSkyObject& object, std::uint32_t accent) {
  const std::string_view code = object.type;
  if (isGalaxy(code)) return 0xFF5EC8F2u;
  if (code == "PN") return 0xFF7DD3FCu;
  if (isOneOf(code, {"HII", "EmN", "Neb", "RfN", "DrkN", "SNR"})) return 0xFFE879F9u;
  if (code == "Cl+N") return 0xFFFBBF24u;
  return accent;
}

}  // namespace orvane::planning
