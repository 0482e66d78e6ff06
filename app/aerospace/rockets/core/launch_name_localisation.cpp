#include "aerospace/rockets/core/launch_name_localisation.h"

#include <array>
#include <vector>

namespace orvane::aerospace {
namespace {

struct Names {
  std::string_view english;
  std::string_view simplified;
  std::string_view traditional;
};

constexpr std::array<std::string_view, 11> kNumerals{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一"};
constexpr std::array<std::string_view, 8> kLetters{"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛"};  // A..H

constexpr std::array<Names, 11> kVehicles{{{"Long March", "长征", "長征"},
                                          {"Zhuque", "朱雀", "朱雀"},
                                          {"Tianlong", "天龙", "天龍"},
                                          {"Ceres", "谷神星", "穀神星"},
                                          {"Kuaizhou", "快舟", "快舟"},
                                          {"Jielong", "捷龙", "捷龍"},
                                          {"Gravity", "引力", "引力"},
                                          {"Smart Dragon", "捷龙", "捷龍"},
                                          {"Lijian", "力箭", "力箭"},
                                          {"Hyperbola", "双曲线", "雙曲線"},
                                          {"Kinetica", "力箭", "力箭"}}};

constexpr std::array<Names, 4> kMissions{{{"Unknown Payload", "未知载荷", "未知酬載"},
                                          {"Unknown Mission", "未知任务", "未知任務"},
                                          {"Test Flight", "试飞", "試飛"},
                                          {"Maiden Flight", "首飞", "首飛"}}};

// The launch centres of China that launch lists name.
constexpr std::array<std::string_view, 8> kChineseSites{
    "Jiuquan Satellite Launch Center",     "Taiyuan Satellite Launch Center", "Xichang Satellite Launch Center",
    "Wenchang Space Launch Site",          "Wenchang Satellite Launch Center", "Hainan Commercial Space Launch Site",
    "Haiyang Oriental Spaceport",          "Wenchang Spacecraft Launch Site"};

struct LocaleParts {
  std::string language, script, country;
};

LocaleParts partsOf(std::string_view tag) {
  LocaleParts parts;
  // "zh_TW.UTF-8@x": the encoding and modifier are not part of the tag.
  if (const auto cut = tag.find_first_of(".@"); cut != std::string_view::npos) tag = tag.substr(0, cut);
  std::vector<std::string> subtags;
  std::string current;
  for (const char c : tag) {
    if (c == '-' || c == '_') {
      subtags.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  subtags.push_back(current);
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  parts.language = lower(subtags[0]);
  for (std::size_t i = 1; i < subtags.size(); ++i) {
    const std::string& subtag = subtags[i];
    if (subtag.size() == 4 && parts.script.empty() && parts.country.empty()) {
      parts.script = lower(subtag);
      parts.script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(parts.script[0])));
    } else if (subtag.size() == 2 && parts.country.empty()) {
      for (const char c : subtag) parts.country.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
  }
  return parts;
}

std::string_view chosen(const Names& names, bool traditional) {
  return traditional ? names.traditional : names.simplified;
}

}  // namespace

bool isChineseLocale(std::string_view localeTag) { return partsOf(localeTag).language == "zh"; }

bool usesTraditionalChinese(std::string_view localeTag) {
  const LocaleParts parts = partsOf(localeTag);
  if (parts.script == "Hant") return true;
  std::string country = parts.country;
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kWithdrawn{
      {{"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"}}};
  for (const auto& [old, current] : kWithdrawn) {
    if (country == old) country = current;
  }
  return country == "TW" || country == "HK" || country == "MO";
}

std::string localizeVehicleName(std::string_view localeTag, std::string_view vehicle) {
  if (!isChineseLocale(localeTag)) return std::string(vehicle);
  const bool traditional = usesTraditionalChinese(localeTag);
  // "Long March " digits, an optional letter A-H, anything after: read by hand,
  // since std::regex recurses per character and a long name from the launch
  // feed would overflow the stack.
  constexpr std::string_view kLongMarch = "Long March ";
  if (vehicle.starts_with(kLongMarch)) {
    const std::string_view tail = vehicle.substr(kLongMarch.size());
    std::size_t digitsEnd = 0;
    while (digitsEnd < tail.size() && tail[digitsEnd] >= '0' && tail[digitsEnd] <= '9') ++digitsEnd;
    const std::string_view digits = tail.substr(0, digitsEnd);
    const int number = digits.size() == 1 ? digits[0] - '0'
                       : digits.size() == 2 ? (digits[0] - '0') * 10 + (digits[1] - '0')
                                            : 0;
    if (number >= 1 && number <= 11) {
      std::string_view rest = tail.substr(digitsEnd);
      std::string result = traditional ? "長征" : "长征";
      result += kNumerals[static_cast<std::size_t>(number - 1)];
      result += traditional ? "號" : "号";
      if (!rest.empty() && rest.front() >= 'A' && rest.front() <= 'H') {
        result += kLetters[static_cast<std::size_t>(rest.front() - 'A')];
        rest.remove_prefix(1);
      }
      result += rest;
      return result;
    }
  }
  for (const Names& names : kVehicles) {
    if (!vehicle.starts_with(names.english)) continue;
    const std::string_view rest = vehicle.substr(names.english.size());
    if (rest.empty() || rest.front() == ' ' || rest.front() == '-') return std::string(chosen(names, traditional)) + std::string(rest);
  }
  return std::string(vehicle);
}

std::string localizeMissionWord(std::string_view localeTag, std::string_view mission) {
  if (!isChineseLocale(localeTag)) return std::string(mission);
  const bool traditional = usesTraditionalChinese(localeTag);
  for (const Names& names : kMissions) {
    if (mission == names.english) return std::string(chosen(names, traditional));
  }
  return std::string(mission);
}

bool launchSiteMatches(std::string_view padLocation, std::string_view siteName) {
  return padLocation == siteName ||
         (padLocation.starts_with(siteName) && padLocation.size() > siteName.size() && padLocation[siteName.size()] == ',');
}

bool isChineseLaunch(std::string_view padLocation) {
  for (const auto site : kChineseSites) {
    if (launchSiteMatches(padLocation, site)) return true;
  }
  return padLocation.ends_with(", People's Republic of China") || padLocation.ends_with(", China");
}

std::string localizeLaunchTitle(std::string_view localeTag, std::string_view title, std::string_view padLocation) {
  if (!isChineseLaunch(padLocation)) return std::string(title);
  const auto bar = title.find(" | ");
  if (bar == std::string_view::npos) return localizeVehicleName(localeTag, title);
  return localizeVehicleName(localeTag, title.substr(0, bar)) + " | " +
         localizeMissionWord(localeTag, title.substr(bar + 3));
}

}  // namespace orvane::aerospace
