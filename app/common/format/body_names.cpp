#include "common/format/body_names.h"

#include <algorithm>
#include <array>

#include "common/l10n/sky_names_locale.h"

namespace orvane::common::inline format {
namespace {

constexpr std::array<std::string_view, 10> kEnglishNames{"Sun",     "Moon",   "Mercury", "Venus",   "Mars",
                                                         "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto"};

struct BodyNameRow {
  std::string_view languageKey;
  std::array<std::string_view, 10> names;  // in the order of kEnglishNames
};

constexpr std::array<BodyNameRow, 32> kBodyNames{{
    {"ar", {"الشمس", "القمر", "عطارد", "الزهرة", "المريخ", "المشتري", "زحل", "أورانوس", "نبتون", "بلوتو"}},
    {"bn", {"সূর্য", "চাঁদ", "বুধ", "শুক্র", "মঙ্গল", "বৃহস্পতি", "শনি", "ইউরেনাস", "নেপচুন", "প্লুটো"}},
    {"ca", {"Sol", "Lluna", "Mercuri", "Venus", "Mart", "Júpiter", "Saturn", "Urà", "Neptú", "Plutó"}},
    {"cs", {"Slunce", "Měsíc", "Merkur", "Venuše", "Mars", "Jupiter", "Saturn", "Uran", "Neptun", "Pluto"}},
    {"da", {"Solen", "Månen", "Merkur", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptun", "Pluto"}},
    {"de", {"Sonne", "Mond", "Merkur", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptun", "Pluto"}},
    {"el", {"Ήλιος", "Σελήνη", "Ερμής", "Αφροδίτη", "Άρης", "Δίας", "Κρόνος", "Ουρανός", "Ποσειδώνας", "Πλούτωνας"}},
    {"en", {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"}},
    {"es", {"Sol", "Luna", "Mercurio", "Venus", "Marte", "Júpiter", "Saturno", "Urano", "Neptuno", "Plutón"}},
    {"fa", {"خورشید", "ماه", "عطارد", "زهره", "مریخ", "مشتری", "زحل", "اورانوس", "نپتون", "پلوتون"}},
    {"fi", {"Aurinko", "Kuu", "Merkurius", "Venus", "Mars", "Jupiter", "Saturnus", "Uranus", "Neptunus", "Pluto"}},
    {"fr", {"Soleil", "Lune", "Mercure", "Vénus", "Mars", "Jupiter", "Saturne", "Uranus", "Neptune", "Pluton"}},
    {"he", {"שמש", "ירח", "כוכב חמה", "נוגה", "מאדים", "צדק", "שבתאי", "אורנוס", "נפטון", "פלוטו"}},
    {"hi", {"सूर्य", "चंद्रमा", "बुध", "शुक्र", "मंगल", "बृहस्पति", "शनि", "यूरेनस", "नेपच्यून", "प्लूटो"}},
    {"hu", {"Nap", "Hold", "Merkúr", "Vénusz", "Mars", "Jupiter", "Szaturnusz", "Uránusz", "Neptunusz", "Plútó"}},
    {"id", {"Matahari", "Bulan", "Merkurius", "Venus", "Mars", "Jupiter", "Saturnus", "Uranus", "Neptunus", "Pluto"}},
    {"it", {"Sole", "Luna", "Mercurio", "Venere", "Marte", "Giove", "Saturno", "Urano", "Nettuno", "Plutone"}},
    {"ja", {"太陽", "月", "水星", "金星", "火星", "木星", "土星", "天王星", "海王星", "冥王星"}},
    {"ko", {"태양", "달", "수성", "금성", "화성", "목성", "토성", "천왕성", "해왕성", "명왕성"}},
    {"ms", {"Matahari", "Bulan", "Utarid", "Zuhrah", "Marikh", "Musytari", "Zuhal", "Uranus", "Neptun", "Pluto"}},
    {"nl", {"Zon", "Maan", "Mercurius", "Venus", "Mars", "Jupiter", "Saturnus", "Uranus", "Neptunus", "Pluto"}},
    {"no", {"Sola", "Månen", "Merkur", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptun", "Pluto"}},
    {"pl", {"Słońce", "Księżyc", "Merkury", "Wenus", "Mars", "Jowisz", "Saturn", "Uran", "Neptun", "Pluton"}},
    {"pt", {"Sol", "Lua", "Mercúrio", "Vênus", "Marte", "Júpiter", "Saturno", "Urano", "Netuno", "Plutão"}},
    {"ru", {"Солнце", "Луна", "Меркурий", "Венера", "Марс", "Юпитер", "Сатурн", "Уран", "Нептун", "Плутон"}},
    {"sk", {"Slnko", "Mesiac", "Merkúr", "Venuša", "Mars", "Jupiter", "Saturn", "Urán", "Neptún", "Pluto"}},
    {"sv", {"Solen", "Månen", "Merkurius", "Venus", "Mars", "Jupiter", "Saturnus", "Uranus", "Neptunus", "Pluto"}},
    {"th", {"ดวงอาทิตย์", "ดวงจันทร์", "ดาวพุธ", "ดาวศุกร์", "ดาวอังคาร", "ดาวพฤหัสบดี", "ดาวเสาร์", "ดาวยูเรนัส", "ดาวเนปจูน", "ดาวพลูโต"}},
    {"tr", {"Güneş", "Ay", "Merkür", "Venüs", "Mars", "Jüpiter", "Satürn", "Uranüs", "Neptün", "Plüton"}},
    {"vi", {"Mặt Trời", "Mặt Trăng", "Sao Thủy", "Sao Kim", "Sao Hỏa", "Sao Mộc", "Sao Thổ", "Sao Thiên Vương", "Sao Hải Vương", "Sao Diêm Vương"}},
    {"zh", {"太阳", "月亮", "水星", "金星", "火星", "木星", "土星", "天王星", "海王星", "冥王星"}},
    {"zh_Hant", {"太陽", "月亮", "水星", "金星", "火星", "木星", "土星", "天王星", "海王星", "冥王星"}},
}};

struct CoreLabel {
  std::string_view languageKey;
  std::string_view label;
};

// Keyed like the body names.
constexpr std::array<CoreLabel, 27> kMilkyWayCoreLabels{{
    {"ar", "م.د.ت"}, {"ca", "CVL"}, {"cs", "CMD"},   {"da", "MC"},   {"de", "MZ"},        {"el", "ΠΓ"},
    {"en", "MWC"},    {"es", "CVL"}, {"fi", "LK"},    {"fr", "CVL"},  {"hu", "TK"},        {"id", "PBS"},
    {"it", "CVL"},    {"ja", "銀心"}, {"ko", "은하 중심"}, {"ms", "PBS"},  {"nl", "MC"},        {"no", "MS"},
    {"pl", "CDM"},    {"pt", "CVL"}, {"ru", "ЦМП"},   {"sk", "CMC"},  {"sv", "VC"},        {"tr", "SM"},
    {"vi", "TTNH"},   {"zh", "银心"}, {"zh_Hant", "銀心"},
}};

const BodyNameRow* rowOf(std::string_view key) {
  const auto it = std::find_if(kBodyNames.begin(), kBodyNames.end(),
                               [&](const BodyNameRow& row) { return row.languageKey == key; });
  return it == kBodyNames.end() ? nullptr : &*it;
}

}  // namespace

std::string currentLanguageCode(const FormatContext& context) {
  if (context.localeName.empty()) return "en";
  return common::skyNamesLocale(context.localeName);
}

std::string localizedBodyName(const FormatContext& context, std::string_view englishName) {
  const auto index = std::find(kEnglishNames.begin(), kEnglishNames.end(), englishName);
  if (index == kEnglishNames.end()) return std::string(englishName);
  const BodyNameRow* row = rowOf(currentLanguageCode(context));
  if (row == nullptr) row = rowOf("en");
  return std::string(row->names[static_cast<std::size_t>(index - kEnglishNames.begin())]);
}

std::string milkyWayCoreLabel(const FormatContext& context) {
  const std::string key = currentLanguageCode(context);
  const auto it = std::find_if(kMilkyWayCoreLabels.begin(), kMilkyWayCoreLabels.end(),
                               [&](const CoreLabel& entry) { return entry.languageKey == key; });
  return std::string(it == kMilkyWayCoreLabels.end() ? "MWC" : it->label);
}

}  // namespace orvane::common::format
