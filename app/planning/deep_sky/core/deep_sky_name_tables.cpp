/*
 * Holds two constant tables and the linear lookups over them. One maps a normalised designation to
 * the names people use for the object, the other maps a designation as written to its key in the
 * sky-name table. The two expect different spellings of the same object, so a caller must
 * normalise for the first and must not for the second. All the data has static storage, so the
 * returned spans and views stay valid for the whole run.
 */
#include "planning/deep_sky/core/deep_sky_name_tables.h"

#include <array>

namespace orvane::planning {

namespace {

// The names of each row of kWellKnownNames, in its order.
constexpr std::array<std::string_view, 3> kNames0 = {"Crab Nebula", "蟹状星云", "蟹狀星雲"};
// The Traditional forms stand in the opposite order to the Simplified ones here, so names cannot
// be paired across scripts by position.
constexpr std::array<std::string_view, 5> kNames1 = {"Lagoon Nebula", "礁湖星云", "泻湖星云", "瀉湖星雲", "礁湖星雲"};
// The array size must equal the number of names: one too many does not compile, and one too few
// leaves an empty name at the end.
constexpr std::array<std::string_view, 8> kNames2 = {"Eagle Nebula", "Pillars of Creation", "鹰状星云", "老鹰星云", "鷹狀星雲", "老鷹星雲", "创生之柱", "創生之柱"};
constexpr std::array<std::string_view, 11> kNames3 = {"Omega Nebula", "Swan Nebula", "Horseshoe Nebula", "欧米伽星云", "Ω星云", "天鹅星云", "马蹄星云", "歐米伽星雲", "Ω星雲", "天鵝星雲", "馬蹄星雲"};
constexpr std::array<std::string_view, 5> kNames4 = {"Trifid Nebula", "三叶星云", "三裂星云", "三葉星雲", "三裂星雲"};
constexpr std::array<std::string_view, 3> kNames5 = {"Dumbbell Nebula", "哑铃星云", "啞鈴星雲"};
constexpr std::array<std::string_view, 7> kNames6 = {"Orion Nebula", "Great Orion Nebula", "猎户座大星云", "猎户座星云", "猎户大星云", "獵戶座大星雲", "獵戶座星雲"};
constexpr std::array<std::string_view, 3> kNames7 = {"De Mairan's Nebula", "德梅兰星云", "德梅蘭星雲"};
constexpr std::array<std::string_view, 5> kNames8 = {"Ring Nebula", "环状星云", "指环星云", "環狀星雲", "指環星雲"};
constexpr std::array<std::string_view, 3> kNames9 = {"Little Dumbbell Nebula", "小哑铃星云", "小啞鈴星雲"};
constexpr std::array<std::string_view, 3> kNames10 = {"Owl Nebula", "猫头鹰星云", "貓頭鷹星雲"};
// The first entry matters beyond this table: deepSkyCommonName takes it as the name of IC434 when
// that object's only usable alias is "Flame Nebula".
constexpr std::array<std::string_view, 5> kNames11 = {"Horsehead Nebula", "Barnard 33", "B33", "马头星云", "馬頭星雲"};
// The name belongs to NGC2024; deepSkyCommonName passes over it when it appears among the aliases
// of IC434.
constexpr std::array<std::string_view, 3> kNames12 = {"Flame Nebula", "火焰星云", "火焰星雲"};
constexpr std::array<std::string_view, 5> kNames13 = {"California Nebula", "加州星云", "加利福尼亚星云", "加州星雲", "加利福尼亞星雲"};
constexpr std::array<std::string_view, 5> kNames14 = {"Rosette Nebula", "玫瑰星云", "玫瑰星雲", "蔷薇星云", "薔薇星雲"};
// NGC2237 and NGC2238 share these names, so a name does not identify a single row. The cluster
// NGC2244 has a row of its own.
constexpr std::array<std::string_view, 3> kNames15 = {"Rosette Nebula", "玫瑰星云", "玫瑰星雲"};
constexpr std::array<std::string_view, 3> kNames16 = {"Rosette Cluster", "玫瑰星团", "玫瑰星團"};
constexpr std::array<std::string_view, 6> kNames17 = {"Cone Nebula", "Christmas Tree Cluster", "锥状星云", "圣诞树星团", "錐狀星雲", "聖誕樹星團"};
constexpr std::array<std::string_view, 5> kNames18 = {"Heart Nebula", "心脏星云", "心形星云", "心臟星雲", "心形星雲"};
constexpr std::array<std::string_view, 3> kNames19 = {"Fish Head Nebula", "鱼头星云", "魚頭星雲"};
constexpr std::array<std::string_view, 5> kNames20 = {"Soul Nebula", "灵魂星云", "胎儿星云", "靈魂星雲", "胎兒星雲"};
// Both spellings are needed, because normalising drops the apostrophe but keeps the s:
// ELEPHANTSTRUNKNEBULA and ELEPHANTTRUNKNEBULA stay different.
constexpr std::array<std::string_view, 4> kNames21 = {"Elephant's Trunk Nebula", "Elephant Trunk Nebula", "象鼻星云", "象鼻星雲"};
constexpr std::array<std::string_view, 3> kNames22 = {"Flaming Star Nebula", "火焰之星星云", "火焰之星星雲"};
// The third Chinese form differs from the second only in writing 州 for 洲, and has no Traditional
// counterpart.
constexpr std::array<std::string_view, 6> kNames23 = {"North America Nebula", "北美星云", "北美洲星云", "北美州星云", "北美星雲", "北美洲星雲"};
constexpr std::array<std::string_view, 3> kNames24 = {"Pelican Nebula", "鹈鹕星云", "鵜鶘星雲"};
// "Veil Nebula" stands both here and in the row of NGC6992, each after the name of its own part.
constexpr std::array<std::string_view, 11> kNames25 = {"Western Veil", "Witch's Broom Nebula", "Veil Nebula", "西面纱星云", "女巫扫帚星云", "面纱星云", "纤维星云", "西面紗星雲", "女巫掃帚星雲", "面紗星雲", "纖維星雲"};
constexpr std::array<std::string_view, 6> kNames26 = {"Eastern Veil", "Veil Nebula", "东面纱星云", "面纱星云", "東面紗星雲", "面紗星雲"};
constexpr std::array<std::string_view, 5> kNames27 = {"Crescent Nebula", "眉月星云", "新月星云", "眉月星雲", "新月星雲"};
// 上帝之眼 is written the same in both scripts and so is listed once.
constexpr std::array<std::string_view, 5> kNames28 = {"Helix Nebula", "Eye of God", "上帝之眼", "螺旋星云", "螺旋星雲"};
constexpr std::array<std::string_view, 5> kNames29 = {"Bubble Nebula", "泡泡星云", "气泡星云", "泡泡星雲", "氣泡星雲"};
constexpr std::array<std::string_view, 3> kNames30 = {"Iris Nebula", "鸢尾花星云", "鳶尾花星雲"};
// These two normalise to the same PACMANNEBULA but differ when merely lower-cased, as "pacman" and
// "pac-man".
constexpr std::array<std::string_view, 4> kNames31 = {"Pacman Nebula", "Pac-Man Nebula", "吃豆人星云", "吃豆人星雲"};
constexpr std::array<std::string_view, 3> kNames32 = {"Monkey Head Nebula", "猴头星云", "猴頭星雲"};
constexpr std::array<std::string_view, 4> kNames33 = {"Thor's Helmet", "雷神头盔", "雷神之盔", "雷神頭盔"};
constexpr std::array<std::string_view, 3> kNames34 = {"Cat's Paw Nebula", "猫爪星云", "貓爪星雲"};
constexpr std::array<std::string_view, 6> kNames35 = {"Lobster Nebula", "War and Peace Nebula", "龙虾星云", "战争与和平星云", "龍蝦星雲", "戰爭與和平星雲"};
constexpr std::array<std::string_view, 4> kNames36 = {"Carina Nebula", "Eta Carinae Nebula", "船底座星云", "船底座星雲"};
constexpr std::array<std::string_view, 6> kNames37 = {"Tarantula Nebula", "30 Doradus", "蜘蛛星云", "狼蛛星云", "蜘蛛星雲", "狼蛛星雲"};
constexpr std::array<std::string_view, 3> kNames38 = {"Witch Head Nebula", "女巫头星云", "女巫頭星雲"};
constexpr std::array<std::string_view, 3> kNames39 = {"Seagull Nebula", "海鸥星云", "海鷗星雲"};
constexpr std::array<std::string_view, 5> kNames40 = {"Cocoon Nebula", "茧状星云", "蚕茧星云", "繭狀星雲", "蠶繭星雲"};
constexpr std::array<std::string_view, 3> kNames41 = {"Cat's Eye Nebula", "猫眼星云", "貓眼星雲"};
constexpr std::array<std::string_view, 4> kNames42 = {"Butterfly Nebula", "Bug Nebula", "蝴蝶星云", "蝴蝶星雲"};
constexpr std::array<std::string_view, 4> kNames43 = {"Barnard's Loop", "Barnard Loop", "巴纳德环", "巴納德環"};
// Normalising upper-cases ASCII letters only, so the ρ in these names keeps its case.
constexpr std::array<std::string_view, 8> kNames44 = {"Rho Ophiuchi Cloud Complex", "Scorpius Palette", "调色盘", "调色板", "調色盤", "調色板", "蛇夫座ρ星云复合体", "蛇夫座ρ星雲複合體"};

// Keys must be written exactly as normaliseDeepSkyName returns them, in capitals without spaces,
// hyphens or padding zeros: "SH2-276" is filed as SH2276 and "Rho Ophiuchi" as RHOOPHIUCHI. A key
// in any other form would not be found by a normalised lookup.
constexpr std::array<WellKnownNameRow, 45> kWellKnownNames = {{
    {"M1", kNames0},
    {"M8", kNames1},
    {"M16", kNames2},
    {"M17", kNames3},
    {"M20", kNames4},
    {"M27", kNames5},
    {"M42", kNames6},
    {"M43", kNames7},
    {"M57", kNames8},
    {"M76", kNames9},
    {"M97", kNames10},
    {"IC434", kNames11},
    {"NGC2024", kNames12},
    {"NGC1499", kNames13},
    {"NGC2237", kNames14},
    {"NGC2238", kNames15},
    {"NGC2244", kNames16},
    {"NGC2264", kNames17},
    {"IC1805", kNames18},
    {"NGC896", kNames19},
    {"IC1848", kNames20},
    {"IC1396", kNames21},
    {"IC405", kNames22},
    {"NGC7000", kNames23},
    {"IC5070", kNames24},
    {"NGC6960", kNames25},
    {"NGC6992", kNames26},
    {"NGC6888", kNames27},
    {"NGC7293", kNames28},
    {"NGC7635", kNames29},
    {"NGC7023", kNames30},
    {"NGC281", kNames31},
    {"NGC2174", kNames32},
    {"NGC2359", kNames33},
    {"NGC6334", kNames34},
    {"NGC6357", kNames35},
    {"NGC3372", kNames36},
    {"NGC2070", kNames37},
    {"IC2118", kNames38},
    {"IC2177", kNames39},
    {"IC5146", kNames40},
    {"NGC6543", kNames41},
    {"NGC6302", kNames42},
    {"SH2276", kNames43},
    {"RHOOPHIUCHI", kNames44},
}};

// Designations keep their spaces, hyphens and case, as in "Rho Ophiuchi" and "SH2-276". They are
// sorted as text, so M100 comes before M11, but the lookup does not depend on the order. A key
// cannot be derived from its designation: NGC896 has "nebula_ic1805", while IC1805 has no row.
constexpr std::array<SkyNameKeyRow, 55> kSkyNameKeys = {{
    {"IC1396", "nebula_ic1396"},
    {"IC405", "nebula_ic405"},
    {"IC434", "nebula_ic434"},
    {"M1", "nebula_m1dumont"},
    {"M100", "nebula_m100"},
    {"M101", "nebula_m101_vasey"},
    {"M104", "nebula_m104"},
    {"M108", "nebula_m108"},
    {"M109", "nebula_m109"},
    {"M11", "nebula_m11"},
    {"M13", "nebula_m13_vasey"},
    {"M16", "nebula_m16dumont"},
    {"M17", "nebula_m17spano"},
    {"M20", "nebula_m20_trev"},
    {"M24", "nebula_m24"},
    {"M27", "nebula_m27dumont"},
    {"M29", "nebula_m29"},
    {"M31", "nebula_m31"},
    {"M33", "nebula_m33bousquet"},
    {"M34", "nebula_m34"},
    {"M38", "nebula_m38"},
    {"M42", "nebula_m42dumont"},
    {"M44", "nebula_m44spano"},
    {"M45", "nebula_pleiades"},
    {"M50", "nebula_m50"},
    {"M51", "nebula_m51_vasey"},
    {"M57", "nebula_m57dumont"},
    {"M6", "nebula_m6"},
    {"M63", "nebula_m63_vasey"},
    {"M64", "nebula_m64_vasey"},
    {"M65", "nebula_m65"},
    {"M66", "nebula_m66"},
    {"M76", "nebula_m76"},
    {"M77", "nebula_m77_dss"},
    {"M8", "nebula_m8bousquet"},
    {"M81", "nebula_m81_vasey"},
    {"M82", "nebula_m82_vasey"},
    {"M83", "nebula_m83"},
    {"M84", "nebula_m84"},
    {"M87", "nebula_m87"},
    {"M97", "nebula_m97dumont"},
    {"M99", "nebula_m99"},
    {"NGC1499", "nebula_n1499bousquet"},
    {"NGC2244", "nebula_n2244bousquet"},
    {"NGC2264", "nebula_ngc2264"},
    {"NGC253", "nebula_n253bousquet"},
    {"NGC3372", "nebula_eta_carinae"},
    {"NGC6888", "nebula_ngc6888"},
    {"NGC6946", "nebula_n6946dumont"},
    {"NGC6960", "nebula_ngc6960"},
    {"NGC7000", "nebula_ngc7000"},
    {"NGC7822", "nebula_ngc7822"},
    {"NGC896", "nebula_ic1805"},
    {"Rho Ophiuchi", "nebula_rho_ophiuchi"},
    {"SH2-276", "nebula_barnard_loop"},
}};

}  // namespace

// Exposes the whole table for callers that walk it rather than look up one key.
std::span<const WellKnownNameRow> wellKnownNameRows() { return kWellKnownNames; }

std::span<const std::string_view> wellKnownNames(std::string_view normalisedKey) {
  // The first matching row wins, so a second row with the same key would never be reached; further
  // names belong in the existing row.
  for (const WellKnownNameRow& row : kWellKnownNames) {
    if (row.key == normalisedKey) return row.names;
  }
  // An empty span means no row, so a caller must know the row exists or test for it before taking
  // the first name.
  return {};
}

std::optional<std::string_view> nameKeyForDesignation(std::string_view designation) {
  // The comparison is exact: "M8" is found, while "m8", "M 8" and "M08" are not.
  for (const SkyNameKeyRow& row : kSkyNameKeys) {
    if (row.designation == designation) return row.key;
  }
  return std::nullopt;
}

std::span<const SkyNameKeyRow> skyNameKeyRows() { return kSkyNameKeys; }

}  // namespace orvane::planning
