/*
 * Turns the live Moon's numbers into the texts, message keys and sizes its screen shows, and lays
 * out the instants of a time-lapse. The functions hold no state and depend only on their arguments
 * and one constant name table. Unmatched input gets a fallback instead of an error.
 */
#include "planning/live_moon/core/live_moon_readouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace orvane::planning {
namespace {

struct ConstellationNames {
  std::string_view symbol;
  std::string_view simplified;
  std::string_view traditional;
};

// Symbols are matched exactly, including case.
constexpr std::array<ConstellationNames, 16> kConstellationNames{{
    {"Ari", "白羊座", "白羊座"},   {"Tau", "金牛座", "金牛座"},     {"Gem", "双子座", "雙子座"},
    {"Cnc", "巨蟹座", "巨蟹座"},   {"Leo", "狮子座", "獅子座"},     {"Vir", "室女座", "室女座"},
    {"Lib", "天秤座", "天秤座"},   {"Sco", "天蝎座", "天蠍座"},     {"Oph", "蛇夫座", "蛇夫座"},
    {"Sgr", "人马座", "人馬座"},   {"Cap", "摩羯座", "摩羯座"},     {"Aqr", "宝瓶座", "寶瓶座"},
    {"Psc", "双鱼座", "雙魚座"},   {"Cet", "鲸鱼座", "鯨魚座"},     {"Ori", "猎户座", "獵戶座"},
    {"Sex", "六分仪座", "六分儀座"},
}};

}  // namespace

std::string formatOneDecimal(double value) {
  char text[32];
  // Text beyond 31 characters would be cut.
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string formatSignedOneDecimal(double value) {
  // A negative zero compares equal to 0, so it takes "+".
  return (value < 0 ? "\u2212" : "+") + formatOneDecimal(std::fabs(value));
}

std::string landmarkPositionText(double latitude, double longitude) {
  // The letter follows the sign before rounding, so a latitude of −0.04 reads "0.0°S".
  return formatOneDecimal(std::fabs(latitude)) + "°" + (latitude >= 0 ? "N" : "S") + " · " +
         formatOneDecimal(std::fabs(longitude)) + "°" + (longitude >= 0 ? "E" : "W");
}

std::string_view principalPhaseKey(double targetDegrees) {
  // Rounding absorbs small errors: 89.6 counts as 90. 270 has no case of its own, and 360 would
  // also land in the default, so a new Moon must be passed as 0.
  switch (static_cast<long>(std::lround(targetDegrees))) {
    case 0: return "text_new_moon";
    case 90: return "text_first_quarter";
    case 180: return "text_full_moon";
    default: return "text_last_quarter";
  }
}

std::string constellationDisplayName(std::string_view symbol, std::string_view englishName,
                                     const LandmarkLocale& locale) {
  if (!isChineseLocale(locale)) return std::string(englishName);
  const auto* found = std::find_if(kConstellationNames.begin(), kConstellationNames.end(),
                                   [symbol](const ConstellationNames& names) { return names.symbol == symbol; });
  if (found == kConstellationNames.end()) return std::string(englishName);
  return std::string(isTraditionalChineseLocale(locale) ? found->traditional : found->simplified);
}

// The result refers into the caller's array, which must outlive it; a temporary array would leave
// it dangling.
const astro::ApsisInfo& shownPerigee(const std::array<astro::ApsisInfo, 2>& apsides) {
  for (const astro::ApsisInfo& apsis : apsides) {
    if (apsis.kind == astro::ApsisKind::Pericenter) return apsis;
  }
  return apsides.front();
}

double landmarkThumbnailDiameter(double availableWidth) { return availableWidth >= 310 ? 74 : 64; }

std::vector<std::int64_t> liveMoonTimelapseFrames(std::int64_t now, std::int64_t spanMs) {
  // 72 frames have 71 gaps. For a day, 86400000 / 71 gives 1216901, so the first frame lies
  // exactly one span back and the last 29 ms before now, the remainder of the division.
  const std::int64_t step = spanMs / static_cast<std::int64_t>(kTimelapseFrameCount - 1);
  std::vector<std::int64_t> frames;
  frames.reserve(kTimelapseFrameCount);
  for (std::size_t j = 0; j < kTimelapseFrameCount; ++j) {
    frames.push_back(now - (spanMs - step * static_cast<std::int64_t>(j)));
  }
  return frames;
}

}  // namespace orvane::planning
