#include "common/format/core/length_unit_factor.h"

#include <array>
#include <utility>

namespace orvane::common::inline format {

double lengthUnitFactor(std::string_view unit) {
  static constexpr std::array<std::pair<std::string_view, double>, 20> kFactors{{
      {"mm", 0.001},     {"cm", 0.01},     {"km", 1000},     {"in", 0.0254},      {"in.", 0.0254},
      {"inch", 0.0254},  {"inches", 0.0254}, {"\"", 0.0254}, {"ft", 0.3048},      {"ft.", 0.3048},
      {"foot", 0.3048},  {"feet", 0.3048},  {"'", 0.3048},    {"yd", 0.9144},      {"yard", 0.9144},
      {"yards", 0.9144}, {"mi", 1609.344},  {"mile", 1609.344}, {"miles", 1609.344}, {"m", 1},
  }};
  for (const auto& [word, factor] : kFactors) {
    if (word == unit) return factor;
  }
  return 1;
}

}  // namespace orvane::common::format
