/*
 * Checks the translated shower names against a second, hand-written copy of the whole table, then
 * the order in which a lookup falls back. A lookup takes a shower code and a locale; the rows here
 * hold the locale first and the eleven names after it, so a code's position in the list decides
 * which column it is compared with. The exact locale is preferred, then its bare language, then
 * English, and an unknown code comes back unchanged.
 */
#include "planning/meteors/core/meteor_shower_names.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace orvane::planning {
namespace {

// The whole table, row by row: locale, then the names of QUA LYR ETA CAP
// SDA PER DRA ORI LEO GEM URS.
const std::array<std::array<const char*, 12>, 22> kRows = {{
    {"en", "Quadrantids", "Lyrids", "η-Aquariids", "α-Capricornids", "Southern δ-Aquariids", "Perseids", "Draconids", "Orionids", "Leonids", "Geminids", "Ursids"},
    {"zh", "象限仪座流星雨", "天琴座流星雨", "宝瓶座η流星雨", "摩羯座α流星雨", "宝瓶座δ南支流星雨", "英仙座流星雨", "天龙座流星雨", "猎户座流星雨", "狮子座流星雨", "双子座流星雨", "小熊座流星雨"},
    {"zh_Hant", "象限儀座流星雨", "天琴座流星雨", "寶瓶座η流星雨", "摩羯座α流星雨", "寶瓶座δ南支流星雨", "英仙座流星雨", "天龍座流星雨", "獵戶座流星雨", "獅子座流星雨", "雙子座流星雨", "小熊座流星雨"},
    {"ar", "الربعيات", "الشلياقيات", "إيتا الدلويات", "ألفا الجدييات", "دلتا الدلويات الجنوبية", "البرشاويات", "التنينيات", "الجباريات", "الأسديات", "التوأميات", "الدبيات"},
    {"de", "Quadrantiden", "Lyriden", "η-Aquariiden", "α-Capricorniden", "Südliche δ-Aquariiden", "Perseiden", "Draconiden", "Orioniden", "Leoniden", "Geminiden", "Ursiden"},
    {"el", "Τεταρτημορίδες", "Λυρίδες", "η-Υδροχοΐδες", "α-Αιγοκερωίδες", "Νότιες δ-Υδροχοΐδες", "Περσείδες", "Δρακοντίδες", "Ωριωνίδες", "Λεοντίδες", "Διδυμίδες", "Αρκτίδες"},
    {"es", "Cuadrántidas", "Líridas", "η-Acuáridas", "α-Capricórnidas", "δ-Acuáridas del Sur", "Perseidas", "Dracónidas", "Oriónidas", "Leónidas", "Gemínidas", "Úrsidas"},
    {"fr", "Quadrantides", "Lyrides", "η-Aquarides", "α-Capricornides", "δ-Aquarides du Sud", "Perséides", "Draconides", "Orionides", "Léonides", "Géminides", "Ursides"},
    {"it", "Quadrantidi", "Liridi", "η-Acquaridi", "α-Capricornidi", "δ-Acquaridi australi", "Perseidi", "Draconidi", "Orionidi", "Leonidi", "Geminidi", "Ursidi"},
    {"he", "מטר הקוודרנטידים", "מטר הלירידים", "מטר η-אקווארידים", "מטר α-קפריקורנידים", "מטר δ-אקווארידים דרומיים", "מטר הפרסאידים", "מטר הדרקונידים", "מטר האוריונידים", "מטר הלאונידים", "מטר הגמינידים", "מטר האורסידים"},
    {"ja", "しぶんぎ座流星群", "こと座流星群", "みずがめ座η流星群", "やぎ座α流星群", "みずがめ座δ南流星群", "ペルセウス座流星群", "りゅう座流星群", "オリオン座流星群", "しし座流星群", "ふたご座流星群", "こぐま座流星群"},
    {"ko", "사분의자리 유성우", "거문고자리 유성우", "물병자리 η 유성우", "염소자리 α 유성우", "물병자리 δ 남쪽 유성우", "페르세우스자리 유성우", "용자리 유성우", "오리온자리 유성우", "사자자리 유성우", "쌍둥이자리 유성우", "작은곰자리 유성우"},
    {"pl", "Kwadrantydy", "Lirydy", "Eta Akwarydy", "Alfa Kaprikornidy", "Południowe Delta Akwarydy", "Perseidy", "Drakonidy", "Orionidy", "Leonidy", "Geminidy", "Ursydy"},
    {"pt", "Quadrântidas", "Líridas", "η-Aquáridas", "α-Capricórnidas", "δ-Aquáridas do Sul", "Perseidas", "Dracónidas", "Oriónidas", "Leónidas", "Gemínidas", "Úrsidas"},
    {"ru", "Квадрантиды", "Лириды", "η-Аквариды", "α-Каприкорниды", "Южные δ-Аквариды", "Персеиды", "Дракониды", "Ориониды", "Леониды", "Геминиды", "Урсиды"},
    {"tr", "Quadrantidler", "Lyridler", "η-Aquaridler", "α-Capricornidler", "Güney δ-Aquaridler", "Perseidler", "Draconidler", "Orionidler", "Leonidler", "Geminidler", "Ursidler"},
    {"cs", "Kvadrantidy", "Lyridy", "Éta Akvaridy", "Alfa Kaprikornidy", "Jižní Delta Akvaridy", "Perseidy", "Drakonidy", "Orionidy", "Leonidy", "Geminidy", "Ursidy"},
    {"sv", "Kvadrantiderna", "Lyriderna", "Eta Akvariderna", "Alfa Kaprikorniderna", "Södra Delta Akvariderna", "Perseiderna", "Drakoniderna", "Orioniderna", "Leoniderna", "Geminiderna", "Ursiderna"},
    {"hu", "Quadrantidák", "Lyridák", "Éta Aquaridák", "Alfa Capricornidák", "Déli Delta Aquaridák", "Perseidák", "Drakonidák", "Orionidák", "Leonidák", "Geminidák", "Ursidák"},
    {"sk", "Kvadrantidy", "Lyridy", "Éta Akvaridy", "Alfa Kaprikornidy", "Južné Delta Akvaridy", "Perzeidy", "Drakonidy", "Orionidy", "Leonidy", "Geminidy", "Ursidy"},
    {"th", "ฝนดาวตกควอดรานติดส์", "ฝนดาวตกไลริดส์", "ฝนดาวตกอีตาอควอริดส์", "ฝนดาวตกแอลฟาแคปริคอร์นิดส์", "ฝนดาวตกเดลตาอควอริดส์ใต้", "ฝนดาวตกเพอร์เซอิดส์", "ฝนดาวตกดราโคนิดส์", "ฝนดาวตกโอไรโอนิดส์", "ฝนดาวตกลีโอนิดส์", "ฝนดาวตกเจมินิดส์", "ฝนดาวตกเออร์ซิดส์"},
    {"nb", "Kvadrantidene", "Lyridene", "Eta Akvaridene", "Alfa Kaprikornidene", "Sørlige Delta Akvaridene", "Perseidene", "Drakonidene", "Orionidene", "Leonidene", "Geminidene", "Ursidene"},
}};

// Makes 22 times 11 lookups, one for each name in the rows. A locale dropped from the table would
// not fail as a missing entry but would fall back to English, so it shows up here as a wrong name,
// for example Perseids where the German row has Perseiden.
TEST(MeteorShowerNamesTest, EveryLocaleNamesEveryShower) {
  // Must stay in the column order of kRows, because the loop pairs the two by index alone.
  const char* codes[] = {"QUA", "LYR", "ETA", "CAP", "SDA", "PER", "DRA", "ORI", "LEO", "GEM", "URS"};
  // Catches a locale added to the table but not to kRows, which the loop would never visit.
  EXPECT_EQ(meteorShowerNameTable().size(), kRows.size());
  for (const auto& row : kRows) {
    // Column 0 is the locale, so the name for code i sits at i + 1: PER is code 5 and its name is
    // in column 6.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(meteorShowerName(codes[i], row[0]), row[i + 1]) << row[0] << " " << codes[i];
  }
}

TEST(MeteorShowerNamesTest, FallsBackToTheLanguageThenEnglishThenTheCode) {
  // There is no pt_BR row, so the region is dropped and the pt row answers.
  EXPECT_EQ(meteorShowerName("PER", "pt_BR"), "Perseidas");
  EXPECT_EQ(meteorShowerName("PER", "zh_Hant"), "英仙座流星雨");
  // The Perseids are written the same in the zh and zh_Hant rows, so they cannot show which one
  // was used. The Quadrantids can: 儀 in zh_Hant against 仪 in zh.
  EXPECT_EQ(meteorShowerName("QUA", "zh_Hant"), "象限儀座流星雨");
  // zh_CN has no row either and ends at zh, with the simplified form.
  EXPECT_EQ(meteorShowerName("QUA", "zh_CN"), "象限仪座流星雨");
  EXPECT_EQ(meteorShowerName("GEM", "nl"), "Geminids");  // no map of its own
  EXPECT_EQ(meteorShowerName("GEM", ""), "Geminids");
  // German has its own row, so it is the code that is unknown here. The caller gets the code back
  // as something to display.
  EXPECT_EQ(meteorShowerName("XYZ", "de"), "XYZ");
}

}  // namespace
}  // namespace orvane::planning
