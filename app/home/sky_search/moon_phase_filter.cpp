#include "home/sky_search/moon_phase_filter.h"

#include <array>
#include <stdexcept>
#include <string>

namespace orvane::home {
namespace {

using common::MoonPhase;

constexpr std::array<MoonPhase, 8> kPhasesInPageOrder{
    MoonPhase::New,          MoonPhase::WaxingCrescent, MoonPhase::FirstQuarter, MoonPhase::WaxingGibbous,
    MoonPhase::Full,         MoonPhase::WaningGibbous,  MoonPhase::LastQuarter,  MoonPhase::WaningCrescent,
};

}  // namespace

std::optional<std::set<MoonPhase>> moonPhasesFromSelection(const std::optional<std::set<int>>& phases) {
  if (!phases || phases->empty()) return std::nullopt;
  std::set<MoonPhase> kept;
  for (const int position : *phases) {
    if (position < 0 || position >= static_cast<int>(kPhasesInPageOrder.size())) {
      throw std::out_of_range("Moon phase position " + std::to_string(position) + " outside 0…7");
    }
    kept.insert(kPhasesInPageOrder[static_cast<std::size_t>(position)]);
  }
  return kept;
}

}  // namespace orvane::home
