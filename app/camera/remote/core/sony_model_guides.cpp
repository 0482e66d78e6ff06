#include "camera/remote/core/sony_model_guides.h"

#include <algorithm>
#include <vector>

namespace orvane::camera {

namespace {

// Most bodies share the help guide's common page names.
SonyModelGuide commonPages(std::string number) {
  return {std::move(number), "0601_usb_connection.html", "0706_bluetooth_remote.html", "221h_wifi_connection.html"};
}

// Table keys from the longest down, so that "ZVE10" wins over "ZVE1" and
// "ILCE7RM3A" over "ILCE7RM3"; equal lengths in key order.
const std::vector<const std::pair<const std::string, SonyModelGuide>*>& keysLongestFirst() {
  static const auto ordered = [] {
    std::vector<const std::pair<const std::string, SonyModelGuide>*> entries;
    for (const auto& entry : sonyModelGuides()) entries.push_back(&entry);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto* a, const auto* b) { return a->first.size() > b->first.size(); });
    return entries;
  }();
  return ordered;
}

}  // namespace

std::string normalizedModelCode(std::string_view model) {
  std::string code;
  for (const char c : model) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) code.push_back(upper);
  }
  return code;
}

const std::map<std::string, SonyModelGuide>& sonyModelGuides() {
  static const std::map<std::string, SonyModelGuide> guides{
      {"ILCE1M2", commonPages("2440")},
      {"ILCE1", commonPages("2420")},
      {"ILCE7SM3", commonPages("2410")},
      {"ILCE9M3", commonPages("2380")},
      {"ILCE7CR", commonPages("2370")},
      {"ILCE7CM2", commonPages("2360")},
      {"ILCE6700", commonPages("2320")},
      {"ZVE1", commonPages("2310")},
      {"ZVE10M2", commonPages("2430")},
      {"ILMEFX3A", commonPages("2510")},
      {"ILMEFX2", commonPages("2530")},
      {"ILCE7M5", {"2540", "251h_usb_connection.html", "0706_bluetooth_remote.html", "221h_wifi_connection.html"}},
      {"ILCE7M4", {"2110", "TP1000616544.html", "TP1000656752.html", "TP1000954814.html"}},
      {"ILCE7RM5", {"2230", "TP0002887823.html", "TP0002927436.html", "TP1000954840.html"}},
      {"ILMEFX3", {"2210", "TP1000843988.html", "TP1000884196.html", "TP1001273516.html"}},
      {"ILMEFX30", {"2220", "TP1000843988.html", "TP1000884196.html", "TP1001273516.html"}},
      {"ILCE7RM4", {"1930", "TP0002688475.html", "TP0002728088.html", "TP0002688501.html"}},
      {"ILCE9M2", {"1960", "TP0002759107.html", "TP0002798720.html", "TP0002759133.html"}},
      {"ILCE7C", {"2020", "TP1000115335.html", "TP1000156043.html", "TP1000115299.html"}},
      {"ILCE6600", {"1940", "TP0002647429.html", "TP0002687042.html", "TP0002647455.html"}},
      {"ILCE6100", {"1950", "TP0002647429.html", "TP0002687042.html", "TP0002647455.html"}},
      {"ILCE6400", {"1810", "TP0002241316.html", "TP0002392817.html", "TP0002241342.html"}},
      {"ZVE10", {"2070", "TP0001117083.html", "TP0002392801.html", "TP0001117109.html"}},
      {"ILCE9", {"1830", "TP0002351896.html", "TP0002394971.html", "TP0002351922.html"}},
      {"ILCE7RM3A", {"2050", "TP1000157112.html", "TP1000196363.html", "TP1000157076.html"}},
      {"ILCE7RM3", {"1710", "TP0001629775.html", "TP0002287120.html", "TP0001629801.html"}},
      {"ILCE7M3", {"1720", "TP0001629775.html", "TP0002287120.html", "TP0001629801.html"}},
  };
  return guides;
}

const SonyModelGuide& defaultSonyModelGuide() { return sonyModelGuides().at("ILCE7M4"); }

const SonyModelGuide& sonyModelGuideFor(std::string_view model) {
  const std::string code = normalizedModelCode(model);
  for (const auto* entry : keysLongestFirst()) {
    if (code.find(entry->first) != std::string::npos) return entry->second;
  }
  return defaultSonyModelGuide();
}

}  // namespace orvane::camera
