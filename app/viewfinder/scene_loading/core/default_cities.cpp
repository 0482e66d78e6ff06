/*
 * Finds a city to stand in for an unknown location from the device's time zone, region and
 * language. The lookup goes from the narrowest hint to the widest: a curated zone table, then a
 * larger zone table, then region, then language, and finally London, so the combined lookup always
 * returns a city. The three tables here share named city constants, and one linear search serves
 * them as well as the larger table. The tables are constant data, so the lookups keep no state and
 * can be called in any order.
 */
#include "viewfinder/scene_loading/core/default_cities.h"

#include <algorithm>

namespace orvane::viewfinder {
namespace {

// A city keeps one centre in every table; only its written name may differ.
constexpr DefaultCity kBeijing{"北京", 39.9042, 116.4074};
// Fields are name, latitude and longitude, in degrees with south and west negative. Swapping the
// two numbers would still compile, so check the order when adding a city.
constexpr DefaultCity kHongKong{"香港", 22.3193, 114.1694};
constexpr DefaultCity kMacau{"澳門", 22.1987, 113.5439};
constexpr DefaultCity kTaipei{"台北", 25.033, 121.5654};
constexpr DefaultCity kTokyo{"東京", 35.6762, 139.6503};
constexpr DefaultCity kSeoul{"서울", 37.5665, 126.978};
constexpr DefaultCity kSingapore{"Singapore", 1.3521, 103.8198};
constexpr DefaultCity kBangkok{"Bangkok", 13.7563, 100.5018};
// Serves both the current and the older zone name as well as the region and language rows, so a
// change here moves all four.
constexpr DefaultCity kHoChiMinh{"Hồ Chí Minh", 10.8231, 106.6297};
constexpr DefaultCity kJakarta{"Jakarta", -6.2088, 106.8456};
constexpr DefaultCity kKualaLumpur{"Kuala Lumpur", 3.139, 101.6869};
constexpr DefaultCity kManila{"Manila", 14.5995, 120.9842};
constexpr DefaultCity kNewDelhi{"New Delhi", 28.6139, 77.209};
constexpr DefaultCity kJerusalem{"ירושלים", 31.7683, 35.2137};
constexpr DefaultCity kIstanbul{"İstanbul", 41.0082, 28.9784};
constexpr DefaultCity kDublin{"Dublin", 53.3498, -6.2603};
constexpr DefaultCity kLisbon{"Lisboa", 38.7223, -9.1393};
constexpr DefaultCity kParis{"Paris", 48.8566, 2.3522};
constexpr DefaultCity kMadrid{"Madrid", 40.4168, -3.7038};
constexpr DefaultCity kBerlin{"Berlin", 52.52, 13.405};
constexpr DefaultCity kRome{"Roma", 41.9028, 12.4964};
constexpr DefaultCity kAmsterdam{"Amsterdam", 52.3676, 4.9041};
constexpr DefaultCity kBrussels{"Brussels", 50.8503, 4.3517};
constexpr DefaultCity kZurich{"Zürich", 47.3769, 8.5417};
constexpr DefaultCity kVienna{"Wien", 48.2082, 16.3738};
constexpr DefaultCity kStockholm{"Stockholm", 59.3293, 18.0686};
constexpr DefaultCity kOslo{"Oslo", 59.9139, 10.7522};
constexpr DefaultCity kCopenhagen{"København", 55.6761, 12.5683};
constexpr DefaultCity kHelsinki{"Helsinki", 60.1699, 24.9384};
constexpr DefaultCity kWarsaw{"Warszawa", 52.2297, 21.0122};
// Prague, Budapest and Bratislava have region and language rows but no curated zone row, so their
// zones depend on the larger zone table.
constexpr DefaultCity kPrague{"Praha", 50.0755, 14.4378};
constexpr DefaultCity kBudapest{"Budapest", 47.4979, 19.0402};
constexpr DefaultCity kBratislava{"Bratislava", 48.1486, 17.1077};
constexpr DefaultCity kAthens{"Αθήνα", 37.9838, 23.7275};
constexpr DefaultCity kMoscow{"Москва", 55.7558, 37.6173};
constexpr DefaultCity kNewYork{"New York", 40.7128, -74.006};
constexpr DefaultCity kToronto{"Toronto", 43.6532, -79.3832};
constexpr DefaultCity kMexicoCity{"Ciudad de México", 19.4326, -99.1332};
constexpr DefaultCity kBogota{"Bogotá", 4.711, -74.0721};
constexpr DefaultCity kSantiago{"Santiago", -33.4489, -70.6693};
constexpr DefaultCity kSaoPaulo{"São Paulo", -23.5505, -46.6333};
constexpr DefaultCity kBuenosAires{"Buenos Aires", -34.6037, -58.3816};
constexpr DefaultCity kSydney{"Sydney", -33.8688, 151.2093};
constexpr DefaultCity kAuckland{"Auckland", -36.8485, 174.7633};
constexpr DefaultCity kCairo{"القاهرة", 30.0444, 31.2357};
constexpr DefaultCity kJohannesburg{"Johannesburg", -26.2041, 28.0473};
constexpr DefaultCity kCasablanca{"الدار البيضاء", 33.5731, -7.5898};
// Shared as bare coordinates because the written name differs by table: Latin letters in the zone
// rows, Arabic script in the region and language rows.
constexpr double kDubaiLatitude = 25.2048, kDubaiLongitude = 55.2708;
constexpr double kRiyadhLatitude = 24.7136, kRiyadhLongitude = 46.6753;

// Keys are time zone identifiers matched exactly, so a renamed zone needs a row for each spelling,
// as with Asia/Calcutta and Asia/Kolkata. The two Kyiv rows repeat their numbers inline and must
// be changed together. A row here takes precedence over one with the same key in the larger zone
// table, which is how several Chinese zones come to share Beijing.
constexpr DefaultCityRow kTimeZoneCities[] = {
    {"Asia/Shanghai", kBeijing},
    {"Asia/Chongqing", kBeijing},
    {"Asia/Harbin", kBeijing},
    {"Asia/Urumqi", kBeijing},
    {"Asia/Hong_Kong", kHongKong},
    {"Asia/Macau", kMacau},
    {"Asia/Taipei", kTaipei},
    {"Asia/Tokyo", kTokyo},
    {"Asia/Seoul", kSeoul},
    {"Asia/Pyongyang", {"평양", 39.0392, 125.7625}},
    {"Asia/Singapore", kSingapore},
    {"Asia/Bangkok", kBangkok},
    {"Asia/Ho_Chi_Minh", kHoChiMinh},
    {"Asia/Saigon", kHoChiMinh},
    {"Asia/Jakarta", kJakarta},
    {"Asia/Kuala_Lumpur", kKualaLumpur},
    {"Asia/Manila", kManila},
    {"Asia/Kolkata", kNewDelhi},
    {"Asia/Calcutta", kNewDelhi},
    {"Asia/Karachi", {"Karachi", 24.8607, 67.0011}},
    {"Asia/Dhaka", {"Dhaka", 23.8103, 90.4125}},
    {"Asia/Dubai", {"Dubai", kDubaiLatitude, kDubaiLongitude}},
    {"Asia/Riyadh", {"Riyadh", kRiyadhLatitude, kRiyadhLongitude}},
    {"Asia/Tehran", {"Tehran", 35.6892, 51.389}},
    {"Asia/Jerusalem", kJerusalem},
    {"Asia/Tel_Aviv", {"תל אביב", 32.0853, 34.7818}},
    {"Asia/Istanbul", kIstanbul},
    {"Europe/London", kLondon},
    {"Europe/Dublin", kDublin},
    {"Europe/Lisbon", kLisbon},
    {"Europe/Paris", kParis},
    {"Europe/Madrid", kMadrid},
    {"Europe/Berlin", kBerlin},
    {"Europe/Rome", kRome},
    {"Europe/Amsterdam", kAmsterdam},
    {"Europe/Brussels", kBrussels},
    {"Europe/Zurich", kZurich},
    {"Europe/Vienna", kVienna},
    {"Europe/Stockholm", kStockholm},
    {"Europe/Oslo", kOslo},
    {"Europe/Copenhagen", kCopenhagen},
    {"Europe/Helsinki", kHelsinki},
    {"Europe/Warsaw", kWarsaw},
    {"Europe/Athens", kAthens},
    {"Europe/Istanbul", kIstanbul},
    {"Europe/Moscow", kMoscow},
    {"Europe/Kiev", {"Київ", 50.4501, 30.5234}},
    {"Europe/Kyiv", {"Київ", 50.4501, 30.5234}},
    {"America/New_York", kNewYork},
    {"America/Detroit", {"Detroit", 42.3314, -83.0458}},
    {"America/Toronto", kToronto},
    {"America/Chicago", {"Chicago", 41.8781, -87.6298}},
    {"America/Denver", {"Denver", 39.7392, -104.9903}},
    {"America/Phoenix", {"Phoenix", 33.4484, -112.074}},
    {"America/Los_Angeles", {"Los Angeles", 34.0522, -118.2437}},
    {"America/Vancouver", {"Vancouver", 49.2827, -123.1207}},
    {"America/Anchorage", {"Anchorage", 61.2181, -149.9003}},
    {"America/Mexico_City", kMexicoCity},
    {"America/Bogota", kBogota},
    {"America/Lima", {"Lima", -12.0464, -77.0428}},
    {"America/Santiago", kSantiago},
    {"America/Sao_Paulo", kSaoPaulo},
    {"America/Argentina/Buenos_Aires", kBuenosAires},
    {"America/Buenos_Aires", kBuenosAires},
    {"Australia/Sydney", kSydney},
    {"Australia/Melbourne", {"Melbourne", -37.8136, 144.9631}},
    {"Australia/Brisbane", {"Brisbane", -27.4698, 153.0251}},
    {"Australia/Perth", {"Perth", -31.9505, 115.8605}},
    {"Pacific/Auckland", kAuckland},
    {"Pacific/Honolulu", {"Honolulu", 21.3069, -157.8583}},
    {"Africa/Cairo", kCairo},
    {"Africa/Johannesburg", kJohannesburg},
    {"Africa/Lagos", {"Lagos", 6.5244, 3.3792}},
    {"Africa/Nairobi", {"Nairobi", -1.2921, 36.8219}},
    {"Africa/Casablanca", kCasablanca},
};

// Keys are two-letter region codes in capitals; a lower-case code would find nothing and drop
// through to the language. The city is not always the capital: US gives New York, AU Sydney and BR
// São Paulo.
constexpr DefaultCityRow kRegionCities[] = {
    {"US", kNewYork},
    {"GB", kLondon},
    {"CA", kToronto},
    {"AU", kSydney},
    {"NZ", kAuckland},
    {"IE", kDublin},
    {"CN", kBeijing},
    {"HK", kHongKong},
    {"MO", kMacau},
    {"TW", kTaipei},
    {"SG", kSingapore},
    {"JP", kTokyo},
    {"KR", kSeoul},
    {"FR", kParis},
    {"DE", kBerlin},
    {"IT", kRome},
    {"ES", kMadrid},
    {"PT", kLisbon},
    {"NL", kAmsterdam},
    {"CH", kZurich},
    {"AT", kVienna},
    {"BE", kBrussels},
    {"SE", kStockholm},
    {"NO", kOslo},
    {"DK", kCopenhagen},
    {"FI", kHelsinki},
    {"PL", kWarsaw},
    {"CZ", kPrague},
    {"HU", kBudapest},
    {"SK", kBratislava},
    {"RU", kMoscow},
    {"TR", kIstanbul},
    {"GR", kAthens},
    {"CY", {"Λευκωσία", 35.1856, 33.3823}},
    {"IL", kJerusalem},
    {"IN", kNewDelhi},
    {"ID", kJakarta},
    {"TH", kBangkok},
    {"VN", kHoChiMinh},
    {"MY", kKualaLumpur},
    {"PH", kManila},
    {"AE", {"دبي", kDubaiLatitude, kDubaiLongitude}},
    {"SA", {"الرياض", kRiyadhLatitude, kRiyadhLongitude}},
    {"EG", kCairo},
    {"QA", {"الدوحة", 25.2854, 51.531}},
    {"KW", {"الكويت", 29.3759, 47.9774}},
    {"BH", {"المنامة", 26.2285, 50.586}},
    {"OM", {"مسقط", 23.588, 58.3829}},
    {"JO", {"عمّان", 31.9454, 35.9284}},
    {"LB", {"بيروت", 33.8938, 35.5018}},
    {"IQ", {"بغداد", 33.3152, 44.3661}},
    {"MA", kCasablanca},
    {"DZ", {"الجزائر", 36.7538, 3.0588}},
    {"TN", {"تونس", 36.8065, 10.1815}},
    {"ZA", kJohannesburg},
    {"BR", kSaoPaulo},
    {"MX", kMexicoCity},
    {"AR", kBuenosAires},
    {"CL", kSantiago},
    {"CO", kBogota},
};

// Keys are lower-case language codes without a region. A language spoken in many countries still
// gets one city, so "pt" alone means Lisbon and "ar" Dubai; the region table has to catch the
// other countries first. Both codes in use for Hebrew, "he" and "iw", have a row, as do "no" and
// "nb" for Norwegian.
constexpr DefaultCityRow kLanguageCities[] = {
    {"en", kLondon},
    {"zh", kBeijing},
    {"ja", kTokyo},
    {"ko", kSeoul},
    {"fr", kParis},
    {"de", kBerlin},
    {"el", kAthens},
    {"it", kRome},
    {"es", kMadrid},
    {"pt", kLisbon},
    {"nl", kAmsterdam},
    {"sv", kStockholm},
    {"no", kOslo},
    {"nb", kOslo},
    {"da", kCopenhagen},
    {"fi", kHelsinki},
    {"pl", kWarsaw},
    {"cs", kPrague},
    {"hu", kBudapest},
    {"sk", kBratislava},
    {"ru", kMoscow},
    {"tr", kIstanbul},
    {"he", kJerusalem},
    {"iw", kJerusalem},
    {"ar", {"دبي", kDubaiLatitude, kDubaiLongitude}},
    {"hi", kNewDelhi},
    {"th", kBangkok},
    {"vi", kHoChiMinh},
    {"id", kJakarta},
    {"ms", kKualaLumpur},
};

std::optional<DefaultCity> rowOf(std::span<const DefaultCityRow> table, std::string_view key) {
  // Scans in table order with a case-sensitive comparison, so the first of two rows with the same
  // key would win and the second would never be reached. The tables need no sorting, and a new row
  // can go anywhere.
  const auto found =
      std::find_if(table.begin(), table.end(), [&](const DefaultCityRow& row) { return row.key == key; });
  if (found == table.end()) return std::nullopt;
  // Returns a copy of the row's city, so callers hold no reference into the table.
  return found->city;
}

}  // namespace

// The spans view arrays with static storage, so they stay valid for the whole run and callers may
// keep them.
std::span<const DefaultCityRow> timeZoneDefaultCities() { return kTimeZoneCities; }
std::span<const DefaultCityRow> regionDefaultCities() { return kRegionCities; }
std::span<const DefaultCityRow> languageDefaultCities() { return kLanguageCities; }

std::optional<DefaultCity> defaultCityForTimeZone(std::optional<std::string_view> zoneId) {
  // An absent or empty zone is no hint at all; returning none lets the caller move on to the
  // locale.
  if (!zoneId || zoneId->empty()) return std::nullopt;
  if (std::optional<DefaultCity> curated = rowOf(timeZoneDefaultCities(), *zoneId)) return curated;
  // Reached when no curated row matches; none from here means that neither table knows the zone.
  return rowOf(zoneTableCities(), *zoneId);
}

DefaultCity defaultCityForLocale(const LocaleCodes& locale) {
  // The region goes first because it is the narrower hint: "pt" with region BR gives São Paulo,
  // while "pt" alone gives Lisbon. A region without a row does not end the search: LU with "fr"
  // goes on to the language table and gives Paris.
  if (locale.region) {
    if (std::optional<DefaultCity> city = rowOf(regionDefaultCities(), *locale.region)) return *city;
  }
  // London is the last resort for an unlisted language, so this function always has a city to
  // return.
  return rowOf(languageDefaultCities(), locale.language).value_or(kLondon);
}

DefaultCity defaultCity(std::optional<std::string_view> zoneId, const LocaleCodes& locale) {
  // The zone outranks the locale, as it says more about where the device is than its language
  // settings do: Asia/Tokyo with region US gives Tokyo, not New York. The locale is consulted just
  // when the zone gives no city.
  if (std::optional<DefaultCity> city = defaultCityForTimeZone(zoneId)) return *city;
  return defaultCityForLocale(locale);
}

}  // namespace orvane::viewfinder
