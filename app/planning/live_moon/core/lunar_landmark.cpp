/*
 * Holds the fixed table of lunar places and picks the name to show for one of them in a given
 * locale. A landmark carries its English and simplified Chinese names itself, while the
 * traditional form sits in a second table keyed by the English name. landmarkDisplayName ties the
 * two together: it tests the language first, then the script and country, and only then searches
 * the second table. Both tables are static constants, so views and pointers into them stay valid
 * for the whole run.
 */
#include "planning/live_moon/core/lunar_landmark.h"

#include <algorithm>
#include <utility>

namespace orvane::planning {

const std::array<LunarLandmark, kLunarLandmarkCount>& lunarLandmarks() {
  // Columns follow the fields of LunarLandmark. Tycho at -43.3, -11.22 lies south and west, and
  // its label starts 70 pixels left of the marker and 14 above it. A row beyond
  // kLunarLandmarkCount does not compile, but a count raised without a new row compiles and leaves
  // a blank landmark at 0, 0.
  static constexpr std::array<LunarLandmark, kLunarLandmarkCount> kLandmarks{{
      {"Tycho", "第谷", -43.3, -11.22, 85.29, -70, -14, LunarLandmarkKind::crater},
      {"Copernicus", "哥白尼", 9.62, -20.08, 96.07, 32, -20, LunarLandmarkKind::crater},
      {"Plato", "柏拉图", 51.62, -9.38, 100.68, 22, -34, LunarLandmarkKind::crater},
      {"Clavius", "克拉维", -58.62, -14.73, 230.77, 28, 8, LunarLandmarkKind::crater},
      {"Aristarchus", "阿里斯塔克斯", 23.73, -47.49, 39.99, -92, -18, LunarLandmarkKind::crater},
      {"Kepler", "开普勒", 8.12, -38.01, 29.49, -72, 20, LunarLandmarkKind::crater},
      {"Langrenus", "朗格伦", -8.86, 61.04, 131.98, -92, -18, LunarLandmarkKind::crater},
      {"Grimaldi", "格里马尔迪", -5.38, -68.36, 235, 28, 12, LunarLandmarkKind::crater},
      {"Theophilus", "西奥菲勒斯", -11.45, 26.28, 98.59, 28, -30, LunarLandmarkKind::crater},
      {"Aristoteles", "亚里士多德", 50.24, 17.32, 87.57, 24, -22, LunarLandmarkKind::crater},
      {"Eratosthenes", "埃拉托色尼", 14.47, -11.32, 58.77, 24, 16, LunarLandmarkKind::crater},
      {"Gassendi", "伽桑狄", -17.55, -39.96, 111.39, -80, 18, LunarLandmarkKind::crater},
      {"Posidonius", "波西多尼", 31.88, 29.99, 95.06, 24, -18, LunarLandmarkKind::crater},
      {"Mare Imbrium", "雨海", 34.72, -14.91, 1145.53, -78, -26, LunarLandmarkKind::mare},
      {"Mare Serenitatis", "澄海", 27.29, 18.36, 674.28, 28, -24, LunarLandmarkKind::mare},
      {"Mare Tranquillitatis", "静海", 8.35, 30.83, 875.75, 28, 12, LunarLandmarkKind::mare},
      {"Mare Crisium", "危海", 16.18, 59.1, 555.92, -82, -28, LunarLandmarkKind::mare},
      {"Oceanus Procellarum", "风暴洋", 20.67, -56.68, 2592.24, -104, -24, LunarLandmarkKind::mare},
      {"Mare Nubium", "云海", -20.59, -17.29, 714.5, -72, 18, LunarLandmarkKind::mare},
      {"Mare Fecunditatis", "丰富海", -7.84, 53.67, 840.35, -96, 18, LunarLandmarkKind::mare},
      {"Mare Humorum", "湿海", -24.48, -38.57, 419.67, -74, 16, LunarLandmarkKind::mare},
      {"Montes Apenninus", "亚平宁山脉", 19.87, 0.03, 599.67, 24, -28, LunarLandmarkKind::mountain},
      {"Montes Caucasus", "高加索山脉", 37.52, 9.93, 443.51, 24, -28, LunarLandmarkKind::mountain},
      {"Montes Alpes", "阿尔卑斯山脉", 48.36, -0.58, 334.48, -98, -30, LunarLandmarkKind::mountain},
      {"Montes Jura", "侏罗山脉", 47.49, -36.11, 420.8, -86, -18, LunarLandmarkKind::mountain},
      {"Montes Haemus", "哈莫斯山脉", 17.11, 12.03, 384.66, 24, 15, LunarLandmarkKind::mountain},
      {"Montes Carpatus", "喀尔巴阡山脉", 14.57, -23.62, 333.59, -100, 18, LunarLandmarkKind::mountain},
  }};
  return kLandmarks;
}

std::optional<std::string_view> traditionalLandmarkName(std::string_view englishName) {
  // The keys must equal the names of the landmark table exactly. A key that differs raises no
  // error: landmarkDisplayName then quietly shows the simplified name.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, kLunarLandmarkCount> kTraditional{{
      {"Tycho", "第谷"},
      {"Copernicus", "哥白尼"},
      {"Plato", "柏拉圖"},
      {"Clavius", "克拉維"},
      {"Aristarchus", "阿里斯塔克斯"},
      {"Kepler", "開普勒"},
      {"Langrenus", "朗格倫"},
      {"Grimaldi", "格里馬爾迪"},
      {"Theophilus", "西奧菲勒斯"},
      {"Aristoteles", "亞里士多德"},
      {"Eratosthenes", "埃拉托色尼"},
      {"Gassendi", "伽桑狄"},
      {"Posidonius", "波西多尼"},
      {"Mare Imbrium", "雨海"},
      {"Mare Serenitatis", "澄海"},
      {"Mare Tranquillitatis", "靜海"},
      {"Mare Crisium", "危海"},
      {"Oceanus Procellarum", "風暴洋"},
      {"Mare Nubium", "雲海"},
      {"Mare Fecunditatis", "豐富海"},
      {"Mare Humorum", "濕海"},
      {"Montes Apenninus", "亞平寧山脈"},
      {"Montes Caucasus", "高加索山脈"},
      {"Montes Alpes", "阿爾卑斯山脈"},
      {"Montes Jura", "侏羅山脈"},
      {"Montes Haemus", "哈莫斯山脈"},
      {"Montes Carpatus", "喀爾巴阡山脈"},
  }};
  // A linear, case-sensitive search: "Plato" is found, "plato" is not.
  const auto* found = std::find_if(kTraditional.begin(), kTraditional.end(),
                                   [englishName](const auto& entry) { return entry.first == englishName; });
  if (found == kTraditional.end()) return std::nullopt;
  return found->second;
}

bool isChineseLocale(const LandmarkLocale& locale) { return locale.language == "zh"; }

// One match is enough, so an empty script with country HK counts as traditional. The language is
// not looked at, which is why landmarkDisplayName asks isChineseLocale first; an English locale in
// HK would pass here too.
bool isTraditionalChineseLocale(const LandmarkLocale& locale) {
  return locale.script == "Hant" || locale.country == "TW" || locale.country == "HK" || locale.country == "MO";
}

// For Plato, language "en" gives "Plato", "zh" with script "Hant" gives 柏拉圖, and "zh" with neither
// a Hant script nor one of the three countries gives 柏拉图. The result is an own copy, independent
// of the table's views.
std::string landmarkDisplayName(const LunarLandmark& landmark, const LandmarkLocale& locale) {
  if (!isChineseLocale(locale)) return std::string(landmark.name);
  if (isTraditionalChineseLocale(locale)) return std::string(traditionalLandmarkName(landmark.name).value_or(landmark.chineseName));
  return std::string(landmark.chineseName);
}

}  // namespace orvane::planning
