/*
 * Checks the tables that give a default city and the lookups that choose between them. There are
 * curated tables by language, region and time zone, plus a larger zone table whose city names come
 * from the zone ids. A time zone is tried first, in the curated table and then in the zone table;
 * if it finds nothing, the locale decides by region, then language, then London. Small helpers
 * compare a table with expected rows, either completely and in order or only for the rows listed.
 * Coordinates are compared exactly, so changing a digit in a table means changing it here too.
 */
#include "viewfinder/scene_loading/core/default_cities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace orvane::viewfinder {
namespace {

// One expected table row with its coordinates. It is used where the centre matters as well as the
// name.
struct ExpectedRow {
  std::string key;
  std::string name;
  double latitude;
  double longitude;
};

struct KeyName {
  std::string key;
  std::string name;
};

// Copies the keys and names out of a table in table order, dropping the coordinates, so that
// tables can be compared with plain lists.
std::vector<KeyName> keysAndNames(std::span<const DefaultCityRow> table) {
  std::vector<KeyName> rows;
  for (const DefaultCityRow& row : table) rows.push_back({std::string(row.key), std::string(row.city.name)});
  return rows;
}

// Compares a whole table with a list, position by position, so a missing, extra or moved row
// fails. Coordinates are not looked at; the callers check a sample of them with expectRows.
void expectKeysAndNames(std::span<const DefaultCityRow> table, const std::vector<KeyName>& expected) {
  const std::vector<KeyName> actual = keysAndNames(table);
  // The sizes must match before the loop indexes both lists. A fatal assertion returns only from
  // this helper, so the calling test carries on with its next statement.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].key, expected[i].key) << i;
    // The message prints the expected key instead of the index, which makes a wrong name easy to
    // find in a long table.
    EXPECT_EQ(actual[i].name, expected[i].name) << expected[i].key;
  }
}

// Scans the table from the front and returns the first row's city whose key matches exactly, or
// null when there is none. The pointer refers to the table's own storage, not to a copy, so it is
// valid only as long as that storage is.
const DefaultCity* rowOf(std::span<const DefaultCityRow> table, std::string_view key) {
  for (const DefaultCityRow& row : table) {
    if (row.key == key) return &row.city;
  }
  return nullptr;
}

// Looks up each expected row by its key, so the order of the rows does not matter and rows that
// are not listed go unnoticed. A test that wants the full table has to check its size as well.
void expectRows(std::span<const DefaultCityRow> table, const std::vector<ExpectedRow>& expected) {
  for (const ExpectedRow& row : expected) {
    const DefaultCity* city = rowOf(table, row.key);
    // A missing key ends the helper here, before the pointer is used, and the rows after it are
    // not checked.
    ASSERT_NE(city, nullptr) << row.key;
    EXPECT_EQ(city->name, row.name) << row.key;
    // The comparison is exact, without a tolerance. It holds because the expected numbers are
    // written with the same digits as the table's, so a centre rounded differently fails.
    EXPECT_EQ(city->latitude, row.latitude) << row.key;
    EXPECT_EQ(city->longitude, row.longitude) << row.key;
  }
}

TEST(DefaultCitiesTest, TheLanguageTableIsTheWholeList) {
  const std::vector<ExpectedRow> expected{
      {"en", "London", 51.5074, -0.1278},    {"zh", "北京", 39.9042, 116.4074},
      {"ja", "東京", 35.6762, 139.6503},     {"ko", "서울", 37.5665, 126.978},
      {"fr", "Paris", 48.8566, 2.3522},      {"de", "Berlin", 52.52, 13.405},
      {"el", "Αθήνα", 37.9838, 23.7275},     {"it", "Roma", 41.9028, 12.4964},
      {"es", "Madrid", 40.4168, -3.7038},    {"pt", "Lisboa", 38.7223, -9.1393},
      {"nl", "Amsterdam", 52.3676, 4.9041},  {"sv", "Stockholm", 59.3293, 18.0686},
      {"no", "Oslo", 59.9139, 10.7522},      {"nb", "Oslo", 59.9139, 10.7522},
      {"da", "København", 55.6761, 12.5683}, {"fi", "Helsinki", 60.1699, 24.9384},
      {"pl", "Warszawa", 52.2297, 21.0122},  {"cs", "Praha", 50.0755, 14.4378},
      {"hu", "Budapest", 47.4979, 19.0402},  {"sk", "Bratislava", 48.1486, 17.1077},
      {"ru", "Москва", 55.7558, 37.6173},    {"tr", "İstanbul", 41.0082, 28.9784},
      {"he", "ירושלים", 31.7683, 35.2137},   {"iw", "ירושלים", 31.7683, 35.2137},
      {"ar", "دبي", 25.2048, 55.2708},       {"hi", "New Delhi", 28.6139, 77.209},
      {"th", "Bangkok", 13.7563, 100.5018},  {"vi", "Hồ Chí Minh", 10.8231, 106.6297},
      {"id", "Jakarta", -6.2088, 106.8456},  {"ms", "Kuala Lumpur", 3.139, 101.6869},
  };
  // The expected keys are all different, so an equal size together with finding each of them
  // proves that the table holds these rows and no others. Their order is left open. Codes may
  // share a city, as "no" and "nb" do with Oslo, or "he" and "iw" with Jerusalem.
  ASSERT_EQ(languageDefaultCities().size(), expected.size());
  expectRows(languageDefaultCities(), expected);
}

TEST(DefaultCitiesTest, TheRegionTableListsEveryRegionWithItsCity) {
  // This fixes the keys, the names and their order for the whole table. A new region has to be
  // added here at the same position as in the table.
  expectKeysAndNames(regionDefaultCities(), {{"US", "New York"},      {"GB", "London"},    {"CA", "Toronto"},
                                             {"AU", "Sydney"},        {"NZ", "Auckland"},  {"IE", "Dublin"},
                                             {"CN", "北京"},          {"HK", "香港"},      {"MO", "澳門"},
                                             {"TW", "台北"},          {"SG", "Singapore"}, {"JP", "東京"},
                                             {"KR", "서울"},          {"FR", "Paris"},     {"DE", "Berlin"},
                                             {"IT", "Roma"},          {"ES", "Madrid"},    {"PT", "Lisboa"},
                                             {"NL", "Amsterdam"},     {"CH", "Zürich"},    {"AT", "Wien"},
                                             {"BE", "Brussels"},      {"SE", "Stockholm"}, {"NO", "Oslo"},
                                             {"DK", "København"},     {"FI", "Helsinki"},  {"PL", "Warszawa"},
                                             {"CZ", "Praha"},         {"HU", "Budapest"},  {"SK", "Bratislava"},
                                             {"RU", "Москва"},        {"TR", "İstanbul"},  {"GR", "Αθήνα"},
                                             {"CY", "Λευκωσία"},      {"IL", "ירושלים"},   {"IN", "New Delhi"},
                                             {"ID", "Jakarta"},       {"TH", "Bangkok"},   {"VN", "Hồ Chí Minh"},
                                             {"MY", "Kuala Lumpur"},  {"PH", "Manila"},    {"AE", "دبي"},
                                             {"SA", "الرياض"},        {"EG", "القاهرة"},   {"QA", "الدوحة"},
                                             {"KW", "الكويت"},        {"BH", "المنامة"},   {"OM", "مسقط"},
                                             {"JO", "عمّان"},          {"LB", "بيروت"},     {"IQ", "بغداد"},
                                             {"MA", "الدار البيضاء"}, {"DZ", "الجزائر"},   {"TN", "تونس"},
                                             {"ZA", "Johannesburg"},  {"BR", "São Paulo"}, {"MX", "Ciudad de México"},
                                             {"AR", "Buenos Aires"},  {"CL", "Santiago"},  {"CO", "Bogotá"}});
  // Only a sample of centres is written out. Many of the others are covered by the test that
  // compares centres across the curated tables, because their cities appear in more than one of
  // them.
  expectRows(regionDefaultCities(), {{"US", "New York", 40.7128, -74.006},
                                     {"CH", "Zürich", 47.3769, 8.5417},
                                     {"CY", "Λευκωσία", 35.1856, 33.3823},
                                     {"MA", "الدار البيضاء", 33.5731, -7.5898},
                                     {"ZA", "Johannesburg", -26.2041, 28.0473},
                                     {"CO", "Bogotá", 4.711, -74.0721}});
}

TEST(DefaultCitiesTest, TheTimeZoneTableListsEveryCuratedZoneWithItsCity) {
  // The city need not be the one in the zone's id: Asia/Urumqi leads to Beijing and Asia/Kolkata
  // to New Delhi. Older ids stand beside their newer forms with the same city, such as Asia/Saigon
  // and Asia/Ho_Chi_Minh, or Europe/Kiev and Europe/Kyiv.
  expectKeysAndNames(timeZoneDefaultCities(), {{"Asia/Shanghai", "北京"},
                                               {"Asia/Chongqing", "北京"},
                                               {"Asia/Harbin", "北京"},
                                               {"Asia/Urumqi", "北京"},
                                               {"Asia/Hong_Kong", "香港"},
                                               {"Asia/Macau", "澳門"},
                                               {"Asia/Taipei", "台北"},
                                               {"Asia/Tokyo", "東京"},
                                               {"Asia/Seoul", "서울"},
                                               {"Asia/Pyongyang", "평양"},
                                               {"Asia/Singapore", "Singapore"},
                                               {"Asia/Bangkok", "Bangkok"},
                                               {"Asia/Ho_Chi_Minh", "Hồ Chí Minh"},
                                               {"Asia/Saigon", "Hồ Chí Minh"},
                                               {"Asia/Jakarta", "Jakarta"},
                                               {"Asia/Kuala_Lumpur", "Kuala Lumpur"},
                                               {"Asia/Manila", "Manila"},
                                               {"Asia/Kolkata", "New Delhi"},
                                               {"Asia/Calcutta", "New Delhi"},
                                               {"Asia/Karachi", "Karachi"},
                                               {"Asia/Dhaka", "Dhaka"},
                                               {"Asia/Dubai", "Dubai"},
                                               {"Asia/Riyadh", "Riyadh"},
                                               {"Asia/Tehran", "Tehran"},
                                               {"Asia/Jerusalem", "ירושלים"},
                                               {"Asia/Tel_Aviv", "תל אביב"},
                                               {"Asia/Istanbul", "İstanbul"},
                                               {"Europe/London", "London"},
                                               {"Europe/Dublin", "Dublin"},
                                               {"Europe/Lisbon", "Lisboa"},
                                               {"Europe/Paris", "Paris"},
                                               {"Europe/Madrid", "Madrid"},
                                               {"Europe/Berlin", "Berlin"},
                                               {"Europe/Rome", "Roma"},
                                               {"Europe/Amsterdam", "Amsterdam"},
                                               {"Europe/Brussels", "Brussels"},
                                               {"Europe/Zurich", "Zürich"},
                                               {"Europe/Vienna", "Wien"},
                                               {"Europe/Stockholm", "Stockholm"},
                                               {"Europe/Oslo", "Oslo"},
                                               {"Europe/Copenhagen", "København"},
                                               {"Europe/Helsinki", "Helsinki"},
                                               {"Europe/Warsaw", "Warszawa"},
                                               {"Europe/Athens", "Αθήνα"},
                                               {"Europe/Istanbul", "İstanbul"},
                                               {"Europe/Moscow", "Москва"},
                                               {"Europe/Kiev", "Київ"},
                                               {"Europe/Kyiv", "Київ"},
                                               {"America/New_York", "New York"},
                                               {"America/Detroit", "Detroit"},
                                               {"America/Toronto", "Toronto"},
                                               {"America/Chicago", "Chicago"},
                                               {"America/Denver", "Denver"},
                                               {"America/Phoenix", "Phoenix"},
                                               {"America/Los_Angeles", "Los Angeles"},
                                               {"America/Vancouver", "Vancouver"},
                                               {"America/Anchorage", "Anchorage"},
                                               {"America/Mexico_City", "Ciudad de México"},
                                               {"America/Bogota", "Bogotá"},
                                               {"America/Lima", "Lima"},
                                               {"America/Santiago", "Santiago"},
                                               {"America/Sao_Paulo", "São Paulo"},
                                               {"America/Argentina/Buenos_Aires", "Buenos Aires"},
                                               {"America/Buenos_Aires", "Buenos Aires"},
                                               {"Australia/Sydney", "Sydney"},
                                               {"Australia/Melbourne", "Melbourne"},
                                               {"Australia/Brisbane", "Brisbane"},
                                               {"Australia/Perth", "Perth"},
                                               {"Pacific/Auckland", "Auckland"},
                                               {"Pacific/Honolulu", "Honolulu"},
                                               {"Africa/Cairo", "القاهرة"},
                                               {"Africa/Johannesburg", "Johannesburg"},
                                               {"Africa/Lagos", "Lagos"},
                                               {"Africa/Nairobi", "Nairobi"},
                                               {"Africa/Casablanca", "الدار البيضاء"}});
  // None of these cities appears in the region or language table, so comparing centres across the
  // tables could not catch a wrong number in them.
  expectRows(timeZoneDefaultCities(), {{"Asia/Pyongyang", "평양", 39.0392, 125.7625},
                                       {"Asia/Tel_Aviv", "תל אביב", 32.0853, 34.7818},
                                       {"Europe/Kyiv", "Київ", 50.4501, 30.5234},
                                       {"America/Detroit", "Detroit", 42.3314, -83.0458},
                                       {"Pacific/Honolulu", "Honolulu", 21.3069, -157.8583},
                                       {"Africa/Lagos", "Lagos", 6.5244, 3.3792}});
}

// A city written differently in two tables keeps its centre.
TEST(DefaultCitiesTest, ACityKeepsOneCentreInEveryCuratedTable) {
  // Maps the Latin spelling used in the time-zone table to the Arabic one used in the region
  // table. Without it the two spellings would count as two cities, and their centres would never
  // be compared.
  const std::map<std::string, std::string> sameCity{{"Dubai", "دبي"}, {"Riyadh", "الرياض"}};
  // Holds the centre first seen for each city name. Later rows with the same name are checked
  // against it.
  std::map<std::string, std::pair<double, double>> centres;
  int compared = 0;
  // The zone table is left out on purpose of the rule tested here: its centres can differ, as for
  // Lagos, which is at 6.45, 3.4 there and at 6.5244, 3.3792 in the curated table.
  for (const auto table : {timeZoneDefaultCities(), regionDefaultCities(), languageDefaultCities()}) {
    for (const DefaultCityRow& row : table) {
      std::string name(row.city.name);
      if (const auto alias = sameCity.find(name); alias != sameCity.end()) name = alias->second;
      // When the name is already present, emplace keeps the stored centre and reports that nothing
      // was inserted. The first centre therefore stays the reference for all later rows of that
      // city.
      const auto [at, inserted] = centres.emplace(name, std::make_pair(row.city.latitude, row.city.longitude));
      if (inserted) continue;
      // Counts the rows that were really compared, for the check after the loops.
      ++compared;
      EXPECT_EQ(at->second, std::make_pair(row.city.latitude, row.city.longitude)) << row.key << " " << name;
    }
  }
  // Keeps the test from passing without comparing much, for instance if names stopped matching
  // between the tables. The rows expected above give 85 repeats: 8 within the time-zone table, 47
  // from the region table and 30 from the language table. Removing several shared rows can
  // therefore trip this limit even when the centres agree.
  EXPECT_GT(compared, 80);
}

// The zone table's zones, by region as the time-zone database lists them.
std::vector<std::string> expectedZoneIds() {
  // Each region holds its names in one string, separated by spaces. The string is split over
  // several literals that the language joins without adding anything, so a literal followed by
  // another must end with a space, or two names would run together.
  const std::vector<std::pair<std::string, std::string>> regions{
      {"Africa",
       "Abidjan Accra Addis_Ababa Algiers Asmara Bamako Bangui Banjul Bissau Blantyre Brazzaville Bujumbura Cairo "
       "Casablanca Ceuta Conakry Dakar Dar_es_Salaam Djibouti Douala El_Aaiun Freetown Gaborone Harare Johannesburg "
       "Juba Kampala Khartoum Kigali Kinshasa Lagos Libreville Lome Luanda Lubumbashi Lusaka Malabo Maputo Maseru "
       "Mbabane Mogadishu Monrovia Nairobi Ndjamena Niamey Nouakchott Ouagadougou Porto-Novo Sao_Tome Tripoli Tunis "
       "Windhoek"},
      {"America",
       "Adak Anchorage Anguilla Antigua Araguaina Argentina/Buenos_Aires Argentina/Catamarca Argentina/Cordoba "
       "Argentina/Jujuy Argentina/La_Rioja Argentina/Mendoza Argentina/Rio_Gallegos Argentina/Salta "
       "Argentina/San_Juan Argentina/San_Luis Argentina/Tucuman Argentina/Ushuaia Aruba Asuncion Atikokan Bahia "
       "Bahia_Banderas Barbados Belem Belize Blanc-Sablon Boa_Vista Bogota Boise Cambridge_Bay Campo_Grande Cancun "
       "Caracas Cayenne Cayman Chicago Chihuahua Ciudad_Juarez Costa_Rica Coyhaique Creston Cuiaba Curacao "
       "Danmarkshavn Dawson Dawson_Creek Denver Detroit Dominica Edmonton Eirunepe El_Salvador Fort_Nelson Fortaleza "
       "Glace_Bay Goose_Bay Grand_Turk Grenada Guadeloupe Guatemala Guayaquil Guyana Halifax Havana Hermosillo "
       "Indiana/Indianapolis Indiana/Knox Indiana/Marengo Indiana/Petersburg Indiana/Tell_City Indiana/Vevay "
       "Indiana/Vincennes Indiana/Winamac Inuvik Iqaluit Jamaica Juneau Kentucky/Louisville Kentucky/Monticello "
       "Kralendijk La_Paz Lima Los_Angeles Lower_Princes Maceio Managua Manaus Marigot Martinique Matamoros Mazatlan "
       "Menominee Merida Metlakatla Mexico_City Miquelon Moncton Monterrey Montevideo Montserrat Nassau New_York Nome "
       "Noronha North_Dakota/Beulah North_Dakota/Center North_Dakota/New_Salem Nuuk Ojinaga Panama Paramaribo "
       "Phoenix Port-au-Prince Port_of_Spain Porto_Velho Puerto_Rico Punta_Arenas Rankin_Inlet Recife Regina "
       "Resolute Rio_Branco Santarem Santiago Santo_Domingo Sao_Paulo Scoresbysund Sitka St_Barthelemy St_Johns "
       "St_Kitts St_Lucia St_Thomas St_Vincent Swift_Current Tegucigalpa Thule Tijuana Toronto Tortola Vancouver "
       "Whitehorse Winnipeg Yakutat"},
      {"Antarctica", "Casey Davis DumontDUrville Macquarie Mawson McMurdo Palmer Rothera Syowa Troll Vostok"},
      {"Arctic", "Longyearbyen"},
      {"Asia",
       "Aden Almaty Amman Anadyr Aqtau Aqtobe Ashgabat Atyrau Baghdad Bahrain Baku Bangkok Barnaul Beirut Bishkek "
       "Brunei Chita Colombo Damascus Dhaka Dili Dubai Dushanbe Famagusta Gaza Hebron Ho_Chi_Minh Hong_Kong Hovd "
       "Irkutsk Jakarta Jayapura Jerusalem Kabul Kamchatka Karachi Kathmandu Khandyga Kolkata Krasnoyarsk "
       "Kuala_Lumpur Kuching Kuwait Macau Magadan Makassar Manila Muscat Nicosia Novokuznetsk Novosibirsk Omsk Oral "
       "Phnom_Penh Pontianak Pyongyang Qatar Qostanay Qyzylorda Riyadh Sakhalin Samarkand Seoul Shanghai Singapore "
       "Srednekolymsk Taipei Tashkent Tbilisi Tehran Thimphu Tokyo Tomsk Ulaanbaatar Urumqi Ust-Nera Vientiane "
       "Vladivostok Yakutsk Yangon Yekaterinburg Yerevan"},
      {"Atlantic", "Azores Bermuda Canary Cape_Verde Faroe Madeira Reykjavik South_Georgia St_Helena Stanley"},
      {"Australia", "Adelaide Brisbane Broken_Hill Darwin Eucla Hobart Lindeman Lord_Howe Melbourne Perth Sydney"},
      {"Europe",
       "Amsterdam Andorra Astrakhan Athens Belgrade Berlin Bratislava Brussels Bucharest Budapest Busingen Chisinau "
       "Copenhagen Dublin Gibraltar Guernsey Helsinki Isle_of_Man Istanbul Jersey Kaliningrad Kirov Kyiv Lisbon "
       "Ljubljana London Luxembourg Madrid Malta Mariehamn Minsk Monaco Moscow Oslo Paris Podgorica Prague Riga Rome "
       "Samara San_Marino Sarajevo Saratov Simferopol Skopje Sofia Stockholm Tallinn Tirane Ulyanovsk Vaduz Vatican "
       "Vienna Vilnius Volgograd Warsaw Zagreb Zurich"},
      {"Indian", "Antananarivo Chagos Christmas Cocos Comoro Kerguelen Mahe Maldives Mauritius Mayotte Reunion"},
      {"Pacific",
       "Apia Auckland Bougainville Chatham Chuuk Easter Efate Fakaofo Fiji Funafuti Galapagos Gambier Guadalcanal "
       "Guam Honolulu Kanton Kiritimati Kosrae Kwajalein Majuro Marquesas Midway Nauru Niue Norfolk Noumea Pago_Pago "
       "Palau Pitcairn Pohnpei Port_Moresby Rarotonga Saipan Tahiti Tarawa Tongatapu Wake Wallis"},
  };
  std::vector<std::string> ids;
  for (const auto& [region, names] : regions) {
    // Reading words splits at whitespace only, so underscores, hyphens and inner slashes stay part
    // of the name. "Argentina/Buenos_Aires" under "America" becomes
    // "America/Argentina/Buenos_Aires".
    std::istringstream words(names);
    for (std::string name; words >> name;) ids.push_back(region + "/" + name);
  }
  return ids;
}

TEST(DefaultCitiesTest, TheZoneTableHoldsEveryZoneSortedById) {
  std::vector<std::string> expected = expectedZoneIds();
  // Checks the list in this test before the table. A lost space between two names, or a dropped
  // name, shows up here as a wrong count rather than as a puzzling difference below.
  ASSERT_EQ(expected.size(), 418u);
  std::vector<std::string> keys;
  for (const DefaultCityRow& row : zoneTableCities()) keys.emplace_back(row.key);
  // The table's own order is checked before the expected list is sorted. The order is by character
  // code, not alphabetical in a reader's sense: a hyphen comes before an underscore, and an
  // underscore before lower-case letters, so Port-au-Prince, Port_of_Spain and Porto_Velho follow
  // one another in that order.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // The expected ids are grouped by region for reading, so they are sorted the same way before the
  // two lists are compared. The comparison then finds missing, extra and repeated ids.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
}

// The name is what follows the last slash, with underscores turned into spaces and hyphens kept:
// America/Argentina/Buenos_Aires gives "Buenos Aires", while Port-au-Prince stays as it is.
// Locations are degrees and minutes turned into decimals with four places, so 5°19' becomes 5 +
// 19/60 = 5.3167.
TEST(DefaultCitiesTest, AZoneCityIsTheLastPartOfItsIdAtTheTablesLocation) {
  expectRows(zoneTableCities(), {{"Africa/Abidjan", "Abidjan", 5.3167, -4.0333},
                                 {"Africa/Accra", "Accra", 5.55, -0.2167},
                                 {"Africa/Addis_Ababa", "Addis Ababa", 9.0333, 38.7},
                                 {"Africa/Lagos", "Lagos", 6.45, 3.4}});
  // Seconds count where the table gives them: Syowa is at -69°00'22", 39°35'24".
  expectRows(zoneTableCities(), {{"Antarctica/Syowa", "Syowa", -69.0061, 39.59}});
  EXPECT_EQ(rowOf(zoneTableCities(), "America/Argentina/Buenos_Aires")->name, "Buenos Aires");
  EXPECT_EQ(rowOf(zoneTableCities(), "Africa/Dar_es_Salaam")->name, "Dar es Salaam");
  EXPECT_EQ(rowOf(zoneTableCities(), "America/Port-au-Prince")->name, "Port-au-Prince");
}

// The id must match a key exactly. There is no folding of case, so "europe/zurich" finds nothing,
// and no guessing from the last part of an id, so America/Cordoba does not reach
// America/Argentina/Cordoba. An absent zone and an empty one both give no city, which leaves the
// choice to the caller.
TEST(DefaultCitiesTest, AZoneFindsItsCuratedCityBeforeTheZoneTablesAndNothingElse) {
  struct Case {
    std::optional<std::string_view> zone;
    std::optional<DefaultCity> city;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      // In both tables: the curated centre.
      {"Africa/Lagos", DefaultCity{"Lagos", 6.5244, 3.3792}},
      {"America/Argentina/Buenos_Aires", DefaultCity{"Buenos Aires", -34.6037, -58.3816}},
      // Curated aliases that the zone table does not list.
      {"Asia/Saigon", DefaultCity{"Hồ Chí Minh", 10.8231, 106.6297}},
      {"America/Buenos_Aires", DefaultCity{"Buenos Aires", -34.6037, -58.3816}},
      // Only in the zone table.
      {"Africa/Abidjan", DefaultCity{"Abidjan", 5.3167, -4.0333}},
      // In neither: the zone table holds America/Argentina/Cordoba.
      {"America/Cordoba", std::nullopt},
      {"europe/zurich", std::nullopt},
      {"Etc/UTC", std::nullopt},
  };
  for (const Case& c : cases) {
    // The comparison covers the centre as well as the name. That is what tells the two tables
    // apart for Lagos, whose name is the same in both.
    EXPECT_EQ(defaultCityForTimeZone(c.zone), c.city) << c.zone.value_or("(none)");
  }
}

// The region is tried before the language, so de_AT gives Wien and not Berlin, and eu_ES gives
// Madrid although "eu" has no row. With no region, or one without a row, the language decides:
// fr-SN gives Paris. When neither is found, as for "eu" or "C", the answer is London. Underscore
// and hyphen both work as separators.
TEST(DefaultCitiesTest, ALocaleFindsItsRegionsCityThenItsLanguagesThenLondon) {
  struct Case {
    const char* locale;
    std::string_view city;
  };
  const Case cases[] = {
      {"de_AT", "Wien"},      {"pt", "Lisboa"},   {"eu_ES", "Madrid"}, {"eu", "London"},
      {"pt-BR", "São Paulo"}, {"fr-SN", "Paris"},  // a region without a row: the language
      {"iw", "ירושלים"},      {"br-FX", "Paris"},  // legacy codes: Hebrew, metropolitan France
      {"ar-EG", "القاهرة"},   {"ar", "دبي"},      {"C", "London"},     {"", "London"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(defaultCityForLocale(localeCodesOf(c.locale)).name, c.city) << c.locale;
  }
  // The table above compares names only, so this checks that the last resort is the London
  // constant with its centre too.
  EXPECT_EQ(defaultCityForLocale(localeCodesOf("eu")), kLondon);
  EXPECT_EQ(kLondon, (DefaultCity{"London", 51.5074, -0.1278}));
}

// A zone found in either zone table wins over the locale, including one that only the larger table
// holds, such as Africa/Windhoek. An unknown, empty or absent zone is no error: the lookup goes on
// to the locale, and de-DE gives Berlin in all three cases.
TEST(DefaultCitiesTest, TheZoneDecidesBeforeTheLocale) {
  const LocaleCodes german = localeCodesOf("de-DE");
  EXPECT_EQ(defaultCity("Europe/Zurich", german).name, "Zürich");
  EXPECT_EQ(defaultCity("Africa/Windhoek", german).name, "Windhoek");
  EXPECT_EQ(defaultCity("America/Cordoba", german).name, "Berlin");
  EXPECT_EQ(defaultCity("", german).name, "Berlin");
  EXPECT_EQ(defaultCity(std::nullopt, german).name, "Berlin");
}

}  // namespace
}  // namespace orvane::viewfinder
