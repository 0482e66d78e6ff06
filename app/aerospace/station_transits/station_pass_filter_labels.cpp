/*
 * Turns filter sets and single passes into localised text for the user. The filter labels have
 * short forms for a full set and otherwise join the names of the chosen members, which come from
 * the same functions that name a single time or height band.
 */
#include "aerospace/station_transits/station_pass_filter_labels.h"

#include <array>

#include "l10n/generated/cards_messages.h"

namespace orvane::aerospace {

namespace {

// Walks the given order, not the set's own, so the array decides the sequence: with only nighttime
// and daytime chosen, kTimeOrder gives daytime's label, " / ", then nighttime's.
template <class Member, std::size_t N>
std::string joined(const std::set<Member>& filter, const std::array<Member, N>& order,
                   const std::function<std::string(Member)>& label) {
  std::string text;
  for (Member member : order) {
    if (!filter.contains(member)) continue;
    if (!text.empty()) text += " / ";
    text += label(member);
  }
  return text;
}

// The array sizes also serve as the test for a full filter, so a new enumerator has to be added
// here too; otherwise joined would leave it out.
constexpr std::array kTimeOrder{PassTimeOfDay::daytime, PassTimeOfDay::twilight, PassTimeOfDay::nighttime};
constexpr std::array kAltitudeOrder{PassAltitudeBand::low, PassAltitudeBand::medium, PassAltitudeBand::high,
                                    PassAltitudeBand::veryHigh};

}  // namespace

std::string passTimeOfDayLabel(const common::AppLocalizations& messages, PassTimeOfDay timeOfDay) {
  const l10n::cards::Messages m(messages);
  switch (timeOfDay) {
    case PassTimeOfDay::daytime: return m.stationPassesTypeDaytime();
    case PassTimeOfDay::twilight: return m.stationPassesTypeTwilight();
    case PassTimeOfDay::nighttime: return m.stationPassesTypeNighttime();
  }
  return {};
}

std::string passAltitudeBandLabel(const common::AppLocalizations& messages, PassAltitudeBand altitudeClass) {
  const l10n::cards::Messages m(messages);
  switch (altitudeClass) {
    case PassAltitudeBand::low: return m.stationPassesTypeLow();
    case PassAltitudeBand::medium: return m.stationPassesTypeMedium();
    case PassAltitudeBand::high: return m.stationPassesTypeHigh();
    case PassAltitudeBand::veryHigh: return m.stationPassesTypeVeryHigh();
  }
  return {};
}

std::string passTimeFilterLabel(const common::AppLocalizations& messages, const std::set<PassTimeOfDay>& filter) {
  if (filter.size() == kTimeOrder.size()) return l10n::cards::Messages(messages).stationPassesTimeFilterAll();
  return joined<PassTimeOfDay>(filter, kTimeOrder,
                                [&](PassTimeOfDay member) { return passTimeOfDayLabel(messages, member); });
}

std::string passAltitudeFilterLabel(const common::AppLocalizations& messages,
                                    const std::set<PassAltitudeBand>& filter) {
  const l10n::cards::Messages m(messages);
  // Four bands give the text for all, three the count, one or two their joined names, and none an
  // empty string.
  if (filter.size() == kAltitudeOrder.size()) return m.stationPassesAltitudeFilterAll();
  if (filter.size() > 2) return m.stationPassesAltitudeFilterCount(static_cast<std::int64_t>(filter.size()));
  return joined<PassAltitudeBand>(
      filter, kAltitudeOrder, [&](PassAltitudeBand member) { return passAltitudeBandLabel(messages, member); });
}

std::string passAltitudeClassLabel(const common::AppLocalizations& messages, const StationPass& pass) {
  const VisiblePassSummary& s = pass.visibleSummary;
  // A peak elevation that falls in no band is worded as low, so the label still has its height
  // part.
  return l10n::cards::Messages(messages).stationPassesTypeWithLight(
      passAltitudeBandLabel(messages, passAltitudeBandOf(s.peakElevation).value_or(PassAltitudeBand::low)),
      passTimeOfDayLabel(messages, s.timeOfDay));
}

}  // namespace orvane::aerospace
