#include "common/l10n/region_for_time_zone.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "astronomy/time_zones/time_zone_name_lookup.h"

namespace orvane::common::inline l10n {
namespace {

// The zones of the regions whose units differ from the metric defaults. The
// two retired names (Asia/Rangoon, Pacific/Johnston) are kept because older
// zone data still answers them.
const std::unordered_map<std::string_view, std::string_view>& zoneRegions() {
  static const std::unordered_map<std::string_view, std::string_view> table{
      {"America/New_York", "US"},
      {"America/Detroit", "US"},
      {"America/Kentucky/Louisville", "US"},
      {"America/Kentucky/Monticello", "US"},
      {"America/Indiana/Indianapolis", "US"},
      {"America/Indiana/Vincennes", "US"},
      {"America/Indiana/Winamac", "US"},
      {"America/Indiana/Marengo", "US"},
      {"America/Indiana/Petersburg", "US"},
      {"America/Indiana/Vevay", "US"},
      {"America/Chicago", "US"},
      {"America/Indiana/Tell_City", "US"},
      {"America/Indiana/Knox", "US"},
      {"America/Menominee", "US"},
      {"America/North_Dakota/Center", "US"},
      {"America/North_Dakota/New_Salem", "US"},
      {"America/North_Dakota/Beulah", "US"},
      {"America/Denver", "US"},
      {"America/Boise", "US"},
      {"America/Phoenix", "US"},
      {"America/Los_Angeles", "US"},
      {"America/Anchorage", "US"},
      {"America/Juneau", "US"},
      {"America/Sitka", "US"},
      {"America/Metlakatla", "US"},
      {"America/Yakutat", "US"},
      {"America/Nome", "US"},
      {"America/Adak", "US"},
      {"Pacific/Honolulu", "US"},
      {"America/Puerto_Rico", "PR"},
      {"America/St_Thomas", "VI"},
      {"Pacific/Guam", "GU"},
      {"Pacific/Saipan", "MP"},
      {"Pacific/Pago_Pago", "AS"},
      {"Pacific/Midway", "UM"},
      {"Pacific/Wake", "UM"},
      {"Pacific/Johnston", "UM"},
      {"Africa/Monrovia", "LR"},
      {"Asia/Yangon", "MM"},
      {"Asia/Rangoon", "MM"},
      {"Europe/London", "GB"},
      {"America/Nassau", "BS"},
      {"America/Belize", "BZ"},
      {"America/Cayman", "KY"},
      {"Pacific/Palau", "PW"},
      {"Pacific/Chuuk", "FM"},
      {"Pacific/Pohnpei", "FM"},
      {"Pacific/Kosrae", "FM"},
      {"Pacific/Majuro", "MH"},
      {"Pacific/Kwajalein", "MH"},
      {"America/Antigua", "AG"},
      {"America/Dominica", "DM"},
      {"America/Grenada", "GD"},
      {"America/St_Kitts", "KN"},
      {"America/St_Lucia", "LC"},
      {"America/St_Vincent", "VC"},
      {"America/Tortola", "VG"},
      {"America/Montserrat", "MS"},
      {"Atlantic/Stanley", "FK"},
  };
  return table;
}

}  // namespace

std::optional<std::string> regionForTimeZone(double latitude, double longitude) {
  if (!(std::fabs(latitude) <= 90) || !(std::fabs(longitude) <= 180)) return std::nullopt;
  const std::optional<std::string_view> zone = astro::offlineTimeZoneAt(latitude, longitude);
  if (!zone) return std::nullopt;
  const auto& table = zoneRegions();
  const auto it = table.find(*zone);
  return std::string(it == table.end() ? "ZZ" : it->second);
}

}  // namespace orvane::common::l10n
