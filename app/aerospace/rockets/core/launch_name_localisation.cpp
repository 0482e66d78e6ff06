/*
 * Translates English launch names into Chinese through fixed tables and small hand-written
 * parsers. The locale tag is parsed anew inside the calls: its language decides whether to
 * translate at all, its script or country which characters to use. A title is split into a vehicle
 * and a mission part, which go to the functions for those, but only when the pad location is a
 * Chinese site; the other translators make no such test. Text that no rule recognises comes back
 * as it was.
 */
#include "aerospace/rockets/core/launch_name_localisation.h"

#include <array>
#include <optional>
#include <vector>

namespace orvane::aerospace {
namespace {

// One table row. The English text is the lookup key and must match the incoming spelling and case
// exactly. The views point at string literals, so the rows stay valid for the whole run.
struct Names {
  std::string_view english;
  std::string_view simplified;
  std::string_view traditional;
};

// Indexed by the number minus 1. The range 1 to 11 tested in localizeVehicleName depends on the
// count of entries here, so change both together.
constexpr std::array<std::string_view, 11> kNumerals{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一"};
constexpr std::array<std::string_view, 8> kLetters{"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛"};  // A..H

// Rows are tried in order as prefixes and the first hit wins. A name that extends another row's
// name after a space or hyphen would have to stand before it.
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
constexpr std::array<Names, 8> kCentres{{
    {"Jiuquan Satellite Launch Center", "酒泉卫星发射中心", "酒泉衛星發射中心"},
    {"Taiyuan Satellite Launch Center", "太原卫星发射中心", "太原衛星發射中心"},
    {"Xichang Satellite Launch Center", "西昌卫星发射中心", "西昌衛星發射中心"},
    {"Wenchang Space Launch Site", "文昌航天发射场", "文昌航天發射場"},
    {"Wenchang Satellite Launch Center", "文昌卫星发射中心", "文昌衛星發射中心"},
    {"Hainan Commercial Space Launch Site", "海南商业航天发射场", "海南商業航太發射場"},
    {"Haiyang Oriental Spaceport", "海阳东方航天港", "海陽東方航天港"},
    {"Wenchang Spacecraft Launch Site", "文昌航天发射场", "文昌航天發射場"},
}};

// Compared as whole texts, so a key has to be spelled as the incoming data spells it; an
// abbreviation or added word finds nothing.
constexpr std::array<Names, 8> kOrbits{{
    {"Low Zuzur Orbit", "近地轨道", "近地軌道"},
    {"Medium Zuzur Orbit", "中地球轨道", "中地球軌道"},
    {"Geostationary Orbit", "地球静止轨道", "地球靜止軌道"},
    {"Geostationary Transfer Orbit", "地球同步转移轨道", "地球同步轉移軌道"},
    {"Sun-Synchronous Orbit", "太阳同步轨道", "太陽同步軌道"},
    {"Polar Orbit", "极地轨道", "極地軌道"},
    {"Lunar Orbit", "月球轨道", "月球軌道"},
    {"Unknown", "未知", "未知"},
}};

constexpr std::array<Names, 7> kProviders{{
    {"LandSpace", "蓝箭航天", "藍箭航天"},
    {"Galactic Energy", "星河动力", "星河動力"},
    {"Space Pioneer", "天兵科技", "天兵科技"},
    {"i-Space", "星际荣耀", "星際榮耀"},
    {"CAS Space", "中科宇航", "中科宇航"},
    {"China Aerospace Science and Technology Corporation", "中国航天科技集团", "中國航天科技集團"},
    {"China Aerospace Science and Industry Corporation", "中国航天科工集团", "中國航天科工集團"},
}};

constexpr std::array<Names, 9> kStatuses{{
    {"Go for Launch", "准许发射", "准許發射"},
    {"To Be Confirmed", "待确认", "待確認"},
    {"To Be Determined", "待定", "待定"},
    {"Launch Successful", "发射成功", "發射成功"},
    {"Launch Failure", "发射失败", "發射失敗"},
    {"In Flight", "飞行中", "飛行中"},
    {"Hold", "暂停发射", "暫停發射"},
    {"Launch Hold", "暂停发射", "暫停發射"},
    {"Partial Failure", "部分失败", "部分失敗"},
}};

// Both endings are needed: the long form has no comma directly before "China", so it does not end
// in the short one.
constexpr std::string_view kPrcSuffix = ", People's Republic of China";
constexpr std::string_view kChinaSuffix = ", China";

struct LocaleParts {
  std::string language, script, country;
};

// Splits a tag at hyphens and underscores and evens out the case: "zh-hant-tw" gives language
// "zh", script "Hant" and country "TW". Subtags of other lengths are skipped, and a part that is
// not found stays empty.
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
  // The last subtag has no separator after it. Pushing it here also gives an empty tag one entry,
  // which the access to subtags[0] below relies on.
  subtags.push_back(current);
  const auto lower = [](std::string text) {
    // The cast matters where char is signed: a non-ASCII byte would be negative, and tolower is
    // undefined for negative values other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  parts.language = lower(subtags[0]);
  for (std::size_t i = 1; i < subtags.size(); ++i) {
    const std::string& subtag = subtags[i];
    // A script counts only while no country has been read, and the first of each wins.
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

// Shared by the tables whose texts are compared whole. The array length is a template parameter so
// that tables of different sizes can use it, and a miss returns the English text.
template <std::size_t N>
std::string lookedUp(const std::array<Names, N>& table, std::string_view localeTag, std::string_view text) {
  if (!isChineseLocale(localeTag)) return std::string(text);
  const bool traditional = usesTraditionalChinese(localeTag);
  for (const Names& names : table) {
    if (text == names.english) return std::string(chosen(names, traditional));
  }
  return std::string(text);
}

// The pad number of "<prefix><digits><optional capital>", or none. Read by
// hand rather than with std::regex, which recurses per character.
std::optional<std::string_view> padNumberAfter(std::string_view pad, std::string_view prefix) {
  // The result is a view into the pad name and must not outlive the caller's text. After the
  // prefix "Launch Complex ", "9A" is accepted, while "9a", "9AB" and "A" give none.
  if (!pad.starts_with(prefix)) return std::nullopt;
  const std::string_view number = pad.substr(prefix.size());
  std::size_t digits = 0;
  while (digits < number.size() && number[digits] >= '0' && number[digits] <= '9') ++digits;
  if (digits == 0) return std::nullopt;
  if (number.size() == digits) return number;
  if (number.size() == digits + 1 && number[digits] >= 'A' && number[digits] <= 'Z') return number;
  return std::nullopt;
}

}  // namespace

bool isChineseLocale(std::string_view localeTag) { return partsOf(localeTag).language == "zh"; }

// Script "Hant" settles the answer without a country, and a bare "zh" has neither, so it gets
// simplified characters. The language is not tested: "en_HK" also answers true, which is why the
// translators ask isChineseLocale first.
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

// Tries the numbered Long March pattern first, then the prefix table. "Long March 3B/E" splits
// into 3, B and "/E" and becomes 长征三号乙/E. "Long March 12" has no numeral here, so it takes the
// table route and becomes 长征 12.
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
    // One or two digits are read as a number; none, or three and more, give 0, which the range
    // test below rejects. A long run of digits therefore cannot overflow the int.
    const int number = digits.size() == 1 ? digits[0] - '0'
                       : digits.size() == 2 ? (digits[0] - '0') * 10 + (digits[1] - '0')
                                            : 0;
    if (number >= 1 && number <= 11) {
      std::string_view rest = tail.substr(digitsEnd);
      std::string result = traditional ? "長征" : "长征";
      result += kNumerals[static_cast<std::size_t>(number - 1)];
      result += traditional ? "號" : "号";
      // A letter after H has no entry in kLetters, so it stays in the rest and is appended as
      // written.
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
    // The character after the name must end the word: "Ceres-1" becomes 谷神星-1, but "Ceresita" does
    // not match and the search goes on.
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

// The comma keeps a site from matching a longer name that merely starts with it. The size is
// tested before the index, so that the character read exists.
bool launchSiteMatches(std::string_view padLocation, std::string_view siteName) {
  return padLocation == siteName ||
         (padLocation.starts_with(siteName) && padLocation.size() > siteName.size() && padLocation[siteName.size()] == ',');
}

// The table catches a centre given without a country, such as "Jiuquan Satellite Launch Center"
// alone; the endings catch sites that are not in the table.
bool isChineseLaunchSite(std::string_view padLocation) {
  if (padLocation.empty()) return false;
  for (const Names& centre : kCentres) {
    if (launchSiteMatches(padLocation, centre.english)) return true;
  }
  return padLocation.ends_with(kPrcSuffix) || padLocation.ends_with(kChinaSuffix);
}

// Splits at the first bar only, so later bars stay in the mission part. "Long March 2D | Unknown
// Payload" becomes 长征二号丁 | 未知载荷. For a locale that is not Chinese both parts come back unchanged,
// and joining them restores the title.
std::string localizeLaunchTitle(std::string_view localeTag, std::string_view title, std::string_view padLocation) {
  if (!isChineseLaunchSite(padLocation)) return std::string(title);
  const auto bar = title.find(" | ");
  if (bar == std::string_view::npos) return localizeVehicleName(localeTag, title);
  return localizeVehicleName(localeTag, title.substr(0, bar)) + " | " +
         localizeMissionWord(localeTag, title.substr(bar + 3));
}

std::string localizeLaunchCentre(std::string_view localeTag, std::string_view padLocation) {
  if (!isChineseLocale(localeTag)) return std::string(padLocation);
  const bool traditional = usesTraditionalChinese(localeTag);
  for (const Names& centre : kCentres) {
    if (!launchSiteMatches(padLocation, centre.english)) continue;
    const std::string_view rest = padLocation.substr(centre.english.size());
    std::string out(chosen(centre, traditional));
    // Only a remainder that is exactly the country is translated. With a province in between, as
    // in ", Hainan, China", the whole remainder is kept in English.
    if (rest == kPrcSuffix || rest == kChinaSuffix) {
      out += traditional ? "，中國" : "，中国";
    } else {
      out += rest;
    }
    return out;
  }
  return std::string(padLocation);
}

std::string localizePadName(std::string_view localeTag, std::string_view pad) {
  if (!isChineseLocale(localeTag)) return std::string(pad);
  const bool traditional = usesTraditionalChinese(localeTag);
  // "(Space )?Launch Complex N" first, then "Launch Area N".
  std::optional<std::string_view> complex = padNumberAfter(pad, "Launch Complex ");
  // A prefix must stand at the very start of the pad name, so the longer "Space" form needs a try
  // of its own.
  if (!complex) complex = padNumberAfter(pad, "Space Launch Complex ");
  if (complex) return std::string(*complex) + (traditional ? "號發射區" : "号发射区");
  if (const auto area = padNumberAfter(pad, "Launch Area ")) {
    return std::string(traditional ? "發射區" : "发射区") + std::string(*area);
  }
  return std::string(pad);
}

// This function and the two below leave the locale test and the fallback to lookedUp; they differ
// only in the table.
std::string localizeOrbitName(std::string_view localeTag, std::string_view orbit) {
  return lookedUp(kOrbits, localeTag, orbit);
}

std::string localizeProviderName(std::string_view localeTag, std::string_view provider) {
  return lookedUp(kProviders, localeTag, provider);
}

std::string localizeLaunchStatus(std::string_view localeTag, std::string_view status) {
  return lookedUp(kStatuses, localeTag, status);
}

}  // namespace orvane::aerospace
