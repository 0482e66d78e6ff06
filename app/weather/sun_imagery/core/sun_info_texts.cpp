/*
 * Formats the Sun's figures for display: each function turns its value into a finished text, and
 * the constellation name is chosen by language, script and region.
 */
#include "weather/sun_imagery/core/sun_info_texts.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "weather/space_weather/core/geomagnetic_day.h"

namespace orvane::weather {
namespace {

struct ZodiacName {
  std::string_view symbol;
  std::string_view simplified;
  std::string_view traditional;
};

// Keyed by three-letter symbols that must match the engine's exactly; the views point to string
// literals, so they stay valid.
constexpr std::array<ZodiacName, 13> kZodiacNames{{
    {"Ari", "白羊座", "白羊座"}, {"Tau", "金牛座", "金牛座"}, {"Gem", "双子座", "雙子座"}, {"Cnc", "巨蟹座", "巨蟹座"},
    {"Leo", "狮子座", "獅子座"}, {"Vir", "室女座", "室女座"}, {"Lib", "天秤座", "天秤座"}, {"Sco", "天蝎座", "天蠍座"},
    {"Oph", "蛇夫座", "蛇夫座"}, {"Sgr", "人马座", "人馬座"}, {"Cap", "摩羯座", "摩羯座"}, {"Aqr", "宝瓶座", "寶瓶座"},
    {"Psc", "双鱼座", "雙魚座"},
}};

std::string oneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

std::string sunZodiacName(std::string_view language, std::string_view script, std::string_view region,
                          std::string_view symbol, std::string_view name) {
  if (language != "zh") return std::string(name);
  // Any one of these tests is enough, so "zh" with region HK and no script still gives traditional
  // names.
  const bool traditional = script == "Hant" || region == "TW" || region == "HK" || region == "MO";
  for (const ZodiacName& entry : kZodiacNames) {
    if (entry.symbol == symbol) return std::string(traditional ? entry.traditional : entry.simplified);
  }
  return std::string(name);
}

std::string sunCycleDayText(std::int64_t millisecondsSinceEpoch) {
  return std::to_string(bartelsRotation(millisecondsSinceEpoch).day) + " / 27";
}

// Degrees times 60 are arcminutes: 0.5267 becomes 31.602, shown as 31.6.
std::string sunApparentSizeText(double diameterDegrees) { return oneDecimal(diameterDegrees * 60) + "\u2032"; }

std::string sunSignedDegreesText(double degrees) {
  // The sign comes from the unrounded value, so -0.04 keeps its minus though it shows as 0.0; fabs
  // keeps printf's own hyphen out.
  return (degrees < 0 ? "\u2212" : "+") + oneDecimal(std::fabs(degrees)) + "\u00B0";
}

std::string sunDegreesText(double degrees) { return oneDecimal(degrees) + "\u00B0"; }

std::string sunAstronomicalUnitsText(double au) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f AU", au);
  return text;
}

}  // namespace orvane::weather
