#include "aerospace/rockets/core/passivation_time.h"

#include <cctype>
#include <cmath>
#include <string>

namespace orvane::aerospace {

double defaultPassivationSeconds(std::optional<std::string_view> orbitText) {
  std::string lower;
  for (const char c : orbitText.value_or("")) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // Upper stages bound for high orbits burn and vent later than those to low orbits.
  return lower.find("gto") != std::string::npos || lower.find("geo") != std::string::npos ? 1620 : 540;
}

bool passivationChipSelected(double passivationSeconds, int minutes) {
  return std::lround(passivationSeconds / 60) == minutes;
}

}  // namespace orvane::aerospace
