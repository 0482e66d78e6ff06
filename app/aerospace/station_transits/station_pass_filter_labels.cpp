#include "aerospace/station_transits/station_pass_filter_labels.h"

#include <array>

#include "l10n/generated/cards_messages.h"

namespace orvane::aerospace {

namespace {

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

constexpr std::array kTimeOrder{PassTimeFilter::daytime, PassTimeFilter::twilight, PassTimeFilter::nighttime};
constexpr std::array kAltitudeOrder{PassAltitudeFilter::low, PassAltitudeFilter::medium, PassAltitudeFilter::high,
                                    PassAltitudeFilter::veryHigh};

}  // namespace

std::string passTimeOfDayLabel(const common::AppLocalizations& messages, PassTimeFilter timeOfDay) {
  const l10n::cards::Messages m(messages);
  switch (timeOfDay) {
    case PassTimeFilter::daytime: return m.stationPassesTypeDaytime();
    case PassTimeFilter::twilight: return m.stationPassesTypeTwilight();
    case PassTimeFilter::nighttime: return m.stationPassesTypeNighttime();
  }
  return {};
}

std::string passAltitudeClassLabel(const common::AppLocalizations& messages, PassAltitudeFilter altitudeClass) {
  const l10n::cards::Messages m(messages);
  switch (altitudeClass) {
    case PassAltitudeFilter::low: return m.stationPassesTypeLow();
    case PassAltitudeFilter::medium: return m.stationPassesTypeMedium();
    case PassAltitudeFilter::high: return m.stationPassesTypeHigh();
    case PassAltitudeFilter::veryHigh: return m.stationPassesTypeVeryHigh();
  }
  return {};
}

std::string passTimeFilterLabel(const common::AppLocalizations& messages, const std::set<PassTimeFilter>& filter) {
  if (filter.size() == kTimeOrder.size()) return l10n::cards::Messages(messages).stationPassesTimeFilterAll();
  return joined<PassTimeFilter>(filter, kTimeOrder,
                                [&](PassTimeFilter member) { return passTimeOfDayLabel(messages, member); });
}

std::string passAltitudeFilterLabel(const common::AppLocalizations& messages,
                                    const std::set<PassAltitudeFilter>& filter) {
  const l10n::cards::Messages m(messages);
  if (filter.size() == kAltitudeOrder.size()) return m.stationPassesAltitudeFilterAll();
  if (filter.size() > 2) return m.stationPassesAltitudeFilterCount(static_cast<std::int64_t>(filter.size()));
  return joined<PassAltitudeFilter>(
      filter, kAltitudeOrder, [&](PassAltitudeFilter member) { return passAltitudeClassLabel(messages, member); });
}

}  // namespace orvane::aerospace
