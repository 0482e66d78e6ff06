/*
 * Gives a shower's display name for a locale, falling back step by step until some text is found.
 * The names are stored as compact rows whose columns line up with one list of codes; on first use
 * they are unfolded into a map by locale and then by code, which is afterwards only read. A lookup
 * first settles on one locale's map and then searches it for the code, with English as the second
 * chance. It reports no failure: an unknown code comes back as it was given.
 */
#include "planning/meteors/core/meteor_shower_names.h"

namespace orvane::planning {

namespace {

// One language's row. The locale is the exact, case-sensitive key that lookups use, with an
// underscore before a script or region.
struct LocaleNames {
  std::string_view locale;
  // Names are matched to codes by position alone. A row with too few names still compiles, and its
  // last entries become empty strings, which a lookup would return as found instead of falling
  // back to English.
  std::array<std::string_view, 11> names;  // in the codes' order below
};

// Moving or inserting a code here means making the same change in each row below, or showers take
// each other's names.
constexpr std::array<std::string_view, 11> kCodes = {"QUA", "LYR", "ETA", "CAP", "SDA", "PER",
                                                     "DRA", "ORI", "LEO", "GEM", "URS"};

// clang-format off
constexpr LocaleNames kLocaleNames[] = {
    {"en", {"Quadrantids", "Lyrids", "η-Aquariids", "α-Capricornids", "Southern δ-Aquariids", "Perseids", "Draconids", "Orionids", "Leonids", "Geminids", "Ursids"}},
    {"zh", {"象限仪座流星雨", "天琴座流星雨", "宝瓶座η流星雨", "摩羯座α流星雨", "宝瓶座δ南支流星雨", "英仙座流星雨", "天龙座流星雨", "猎户座流星雨", "狮子座流星雨", "双子座流星雨", "小熊座流星雨"}},
    {"zh_Hant", {"象限儀座流星雨", "天琴座流星雨", "寶瓶座η流星雨", "摩羯座α流星雨", "寶瓶座δ南支流星雨", "英仙座流星雨", "天龍座流星雨", "獵戶座流星雨", "獅子座流星雨", "雙子座流星雨", "小熊座流星雨"}},
    {"ar", {"الربعيات", "الشلياقيات", "إيتا الدلويات", "ألفا الجدييات", "دلتا الدلويات الجنوبية", "البرشاويات", "التنينيات", "الجباريات", "الأسديات", "التوأميات", "الدبيات"}},
    {"de", {"Quadrantiden", "Lyriden", "η-Aquariiden", "α-Capricorniden", "Südliche δ-Aquariiden", "Perseiden", "Draconiden", "Orioniden", "Leoniden", "Geminiden", "Ursiden"}},
    {"el", {"Τεταρτημορίδες", "Λυρίδες", "η-Υδροχοΐδες", "α-Αιγοκερωίδες", "Νότιες δ-Υδροχοΐδες", "Περσείδες", "Δρακοντίδες", "Ωριωνίδες", "Λεοντίδες", "Διδυμίδες", "Αρκτίδες"}},
    {"es", {"Cuadrántidas", "Líridas", "η-Acuáridas", "α-Capricórnidas", "δ-Acuáridas del Sur", "Perseidas", "Dracónidas", "Oriónidas", "Leónidas", "Gemínidas", "Úrsidas"}},
    {"fr", {"Quadrantides", "Lyrides", "η-Aquarides", "α-Capricornides", "δ-Aquarides du Sud", "Perséides", "Draconides", "Orionides", "Léonides", "Géminides", "Ursides"}},
    {"it", {"Quadrantidi", "Liridi", "η-Acquaridi", "α-Capricornidi", "δ-Acquaridi australi", "Perseidi", "Draconidi", "Orionidi", "Leonidi", "Geminidi", "Ursidi"}},
    {"he", {"מטר הקוודרנטידים", "מטר הלירידים", "מטר η-אקווארידים", "מטר α-קפריקורנידים", "מטר δ-אקווארידים דרומיים", "מטר הפרסאידים", "מטר הדרקונידים", "מטר האוריונידים", "מטר הלאונידים", "מטר הגמינידים", "מטר האורסידים"}},
    {"ja", {"しぶんぎ座流星群", "こと座流星群", "みずがめ座η流星群", "やぎ座α流星群", "みずがめ座δ南流星群", "ペルセウス座流星群", "りゅう座流星群", "オリオン座流星群", "しし座流星群", "ふたご座流星群", "こぐま座流星群"}},
    {"ko", {"사분의자리 유성우", "거문고자리 유성우", "물병자리 η 유성우", "염소자리 α 유성우", "물병자리 δ 남쪽 유성우", "페르세우스자리 유성우", "용자리 유성우", "오리온자리 유성우", "사자자리 유성우", "쌍둥이자리 유성우", "작은곰자리 유성우"}},
    {"pl", {"Kwadrantydy", "Lirydy", "Eta Akwarydy", "Alfa Kaprikornidy", "Południowe Delta Akwarydy", "Perseidy", "Drakonidy", "Orionidy", "Leonidy", "Geminidy", "Ursydy"}},
    {"pt", {"Quadrântidas", "Líridas", "η-Aquáridas", "α-Capricórnidas", "δ-Aquáridas do Sul", "Perseidas", "Dracónidas", "Oriónidas", "Leónidas", "Gemínidas", "Úrsidas"}},
    {"ru", {"Квадрантиды", "Лириды", "η-Аквариды", "α-Каприкорниды", "Южные δ-Аквариды", "Персеиды", "Дракониды", "Ориониды", "Леониды", "Геминиды", "Урсиды"}},
    {"tr", {"Quadrantidler", "Lyridler", "η-Aquaridler", "α-Capricornidler", "Güney δ-Aquaridler", "Perseidler", "Draconidler", "Orionidler", "Leonidler", "Geminidler", "Ursidler"}},
    {"cs", {"Kvadrantidy", "Lyridy", "Éta Akvaridy", "Alfa Kaprikornidy", "Jižní Delta Akvaridy", "Perseidy", "Drakonidy", "Orionidy", "Leonidy", "Geminidy", "Ursidy"}},
    {"sv", {"Kvadrantiderna", "Lyriderna", "Eta Akvariderna", "Alfa Kaprikorniderna", "Södra Delta Akvariderna", "Perseiderna", "Drakoniderna", "Orioniderna", "Leoniderna", "Geminiderna", "Ursiderna"}},
    {"hu", {"Quadrantidák", "Lyridák", "Éta Aquaridák", "Alfa Capricornidák", "Déli Delta Aquaridák", "Perseidák", "Drakonidák", "Orionidák", "Leonidák", "Geminidák", "Ursidák"}},
    {"sk", {"Kvadrantidy", "Lyridy", "Éta Akvaridy", "Alfa Kaprikornidy", "Južné Delta Akvaridy", "Perzeidy", "Drakonidy", "Orionidy", "Leonidy", "Geminidy", "Ursidy"}},
    {"th", {"ฝนดาวตกควอดรานติดส์", "ฝนดาวตกไลริดส์", "ฝนดาวตกอีตาอควอริดส์", "ฝนดาวตกแอลฟาแคปริคอร์นิดส์", "ฝนดาวตกเดลตาอควอริดส์ใต้", "ฝนดาวตกเพอร์เซอิดส์", "ฝนดาวตกดราโคนิดส์", "ฝนดาวตกโอไรโอนิดส์", "ฝนดาวตกลีโอนิดส์", "ฝนดาวตกเจมินิดส์", "ฝนดาวตกเออร์ซิดส์"}},
    {"nb", {"Kvadrantidene", "Lyridene", "Eta Akvaridene", "Alfa Kaprikornidene", "Sørlige Delta Akvaridene", "Perseidene", "Drakonidene", "Orionidene", "Leonidene", "Geminidene", "Ursidene"}},
};
// clang-format on

const std::map<std::string, std::string>* mapOf(const MeteorShowerNameTable& table, std::string_view locale) {
  // The outer map compares with std::less<>, so a string_view can be looked up without building a
  // string. The pointer refers into the table and stays valid because the table is not changed
  // once built.
  const auto found = table.find(locale);
  return found == table.end() ? nullptr : &found->second;
}

}  // namespace

const MeteorShowerNameTable& meteorShowerNameTable() {
  // Built by the first caller and kept for the life of the program; initialisation of a local
  // static is thread-safe.
  static const MeteorShowerNameTable table = [] {
    MeteorShowerNameTable built;
    for (const LocaleNames& row : kLocaleNames) {
      // Indexing creates the locale's map on first sight. If a locale stood in two rows, the later
      // row would overwrite the names of the earlier one.
      std::map<std::string, std::string>& names = built[std::string(row.locale)];
      for (std::size_t i = 0; i < kCodes.size(); ++i) names[std::string(kCodes[i])] = std::string(row.names[i]);
    }
    return built;
  }();
  return table;
}

std::string meteorShowerName(std::string_view code, std::string_view localeName) {
  const MeteorShowerNameTable& table = meteorShowerNameTable();
  // The "en" row must stay in the table: this pointer is the last resort and is dereferenced below
  // without a test.
  const std::map<std::string, std::string>* english = mapOf(table, "en");
  // The full name is tried before it is shortened, so "zh_Hant" finds its own row and is not
  // reduced to "zh".
  const std::map<std::string, std::string>* names = mapOf(table, localeName);
  // Cuts at the first underscore: "pt_BR" becomes "pt". Without an underscore, find gives npos,
  // substr keeps the whole name, and the same lookup simply misses again. A hyphen does not
  // separate, so "pt-BR" ends up with English.
  if (!names) names = mapOf(table, localeName.substr(0, localeName.find('_')));
  if (!names) names = english;
  // When English was already chosen, the same map is searched twice, which changes nothing in the
  // result.
  for (const auto* map : {names, english}) {
    // The inner maps use the default comparison, which needs a real std::string as key. Codes are
    // case-sensitive: "per" matches nothing and is returned as "per".
    const auto found = map->find(std::string(code));
    if (found != map->end()) return found->second;
  }
  return std::string(code);
}

}  // namespace orvane::planning
