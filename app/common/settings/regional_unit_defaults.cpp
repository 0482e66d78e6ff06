#include "common/settings/regional_unit_defaults.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

namespace orvane::common::inline settings {
namespace {

bool oneOf(const std::string& code, std::initializer_list<std::string_view> codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

common::RegionalUnitDefaults regionalUnitDefaults(const std::optional<std::string>& regionCode) {
  using namespace common;
  RegionalUnitDefaults d;
  if (!regionCode || regionCode->size() != 2) return d;
  std::string c = *regionCode;
  std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return std::toupper(ch); });
  if (oneOf(c, {"US", "PR", "VI", "GU", "MP", "AS", "UM", "LR", "MM"})) d.unitSystem = UnitSystem::us;
  if (oneOf(c, {"US", "PR", "VI", "GU", "MP", "AS", "UM", "LR", "BS", "BZ", "KY", "PW", "FM", "MH"})) {
    d.temperatureUnit = TemperatureUnit::fahrenheit;
    d.pressureUnit = PressureUnit::inHg;
  }
  if (oneOf(c, {"US", "PR", "VI", "GU", "MP", "AS", "UM", "GB", "LR", "MM", "BS", "BZ",
                "KY", "AG", "DM", "GD", "KN", "LC", "VC", "VG", "MS", "FK"})) {
    d.windSpeedUnit = WindSpeedUnit::mph;
    d.speedUnit = WindSpeedUnit::mph;
  }
  return d;
}

}  // namespace orvane::common::settings
