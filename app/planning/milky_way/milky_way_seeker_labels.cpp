/*
 * Turns Milky Way compositions and the members of the seeker's filter into localized text, and
 * carries the filter's sets across a picker that knows only integers. A picker takes its heading
 * and checkable members for one dimension, marks those whose value is in the filter's current set,
 * and hands the edited set back to get a new filter. Members and sets use the same cast from
 * bucket to integer, which is what lets them match. Nothing is kept between calls, and the texts
 * come from whichever of the two message catalogues holds them.
 */
#include "planning/milky_way/milky_way_seeker_labels.h"

#include "base/date_time.h"
#include "common/format/calendar_labels.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"

namespace orvane::planning {

namespace {

// Casts each bucket to its underlying integer, the same number seekerFilterMembers puts in a
// member's value. An empty set stays empty.
template <class Bucket>
std::set<int> valuesOf(const std::set<Bucket>& set) {
  std::set<int> values;
  for (const Bucket bucket : set) values.insert(static_cast<int>(bucket));
  return values;
}

// The inverse of valuesOf. The cast checks nothing, so the values must be ones listed for the same
// bucket type. Callers name Bucket explicitly, because it cannot be deduced from a set of
// integers.
template <class Bucket>
std::set<Bucket> bucketsOf(const std::set<int>& values) {
  std::set<Bucket> set;
  for (const int value : values) set.insert(static_cast<Bucket>(value));
  return set;
}

// Needs both catalogues because the supermoon text is in viviz while the other phase texts are in
// cards.
std::string phaseLabel(const l10n::cards::Messages& m, const l10n::viviz::Messages& v, MoonPhaseBucket bucket) {
  switch (bucket) {
    case MoonPhaseBucket::newMoon:
      return m.textNewMoon();
    case MoonPhaseBucket::waxingCrescent:
      return m.textWaxingCrescent();
    case MoonPhaseBucket::firstQuarter:
      return m.textFirstQuarter();
    case MoonPhaseBucket::waxingGibbous:
      return m.textWaxingGibbous();
    case MoonPhaseBucket::full:
      return m.textFullMoon();
    case MoonPhaseBucket::waningGibbous:
      return m.textWaningGibbous();
    case MoonPhaseBucket::lastQuarter:
      return m.textLastQuarter();
    case MoonPhaseBucket::waningCrescent:
      return m.textWaningCrescent();
    case MoonPhaseBucket::moonDown:
      return m.mwSeekerNoMoon();
    case MoonPhaseBucket::superMoon:
      return v.textSupermoon();
  }
  // Reached only by a value that matches no case. The switch has no default, so a compiler can
  // warn when a new bucket lacks its label.
  return {};
}

// Every position text is in the cards catalogue, so unlike phaseLabel this needs no second one. A
// value outside the cases gives an empty label.
std::string positionLabel(const l10n::cards::Messages& m, MoonPositionBucket bucket) {
  switch (bucket) {
    case MoonPositionBucket::risingLow:
      return m.mwSeekerPosRisingLow();
    case MoonPositionBucket::risingMid:
      return m.mwSeekerPosRisingMid();
    case MoonPositionBucket::risingHigh:
      return m.mwSeekerPosRisingHigh();
    case MoonPositionBucket::settingLow:
      return m.mwSeekerPosSettingLow();
    case MoonPositionBucket::settingMid:
      return m.mwSeekerPosSettingMid();
    case MoonPositionBucket::settingHigh:
      return m.mwSeekerPosSettingHigh();
    case MoonPositionBucket::high:
      return m.mwSeekerPosHigh();
    case MoonPositionBucket::mwEye:
      return m.mwSeekerPosMwEye();
    case MoonPositionBucket::winterMwEye:
      return m.mwSeekerPosWinterMwEye();
  }
  return {};
}

std::string gapLabel(const l10n::cards::Messages& m, MoonGapBucket bucket) {
  switch (bucket) {
    case MoonGapBucket::under12:
      return m.mwSeekerGapUnder12();
    case MoonGapBucket::from12to24:
      return m.mwSeekerGap1224();
    case MoonGapBucket::from24to48:
      return m.mwSeekerGap2448();
    case MoonGapBucket::over48:
      return m.mwSeekerGapOver48();
  }
  return {};
}

}  // namespace

// Picks the base name by kind and season, then wraps it when the composition is reversed. A winter
// arch at 30 that is reversed first becomes mwSeekerCompArchWinter("30"), and that text is then
// passed to mwSeekerCompReversed, giving "Reversed Winter MW Arch at ∠30°".
std::string compositionLabel(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                             const std::optional<MilkyWayComposition>& composition) {
  const l10n::cards::Messages m(cards);
  // Must come before the first use of composition, which is dereferenced without a further check
  // from here on.
  if (!composition) return m.mwSeekerCompCustom();
  const std::string deg = std::to_string(composition->angle);
  std::string name;
  switch (composition->kind) {
    case MwCompKind::mwcSet:
      // Set, rise and vertical return from inside the switch, so the angle and the reversed flag
      // have no effect on their names. Only tilted and arch go on to the last line.
      return l10n::viviz::Messages(viviz).textMwcSet();
    case MwCompKind::mwcRise:
      return l10n::viviz::Messages(viviz).textMwcRise();
    case MwCompKind::vertical:
      return composition->winter ? m.mwSeekerCompVerticalWinter() : m.mwSeekerCompVertical();
    case MwCompKind::tilted:
      name = composition->winter ? m.mwSeekerCompTiltedWinter(deg) : m.mwSeekerCompTilted(deg);
      break;
    case MwCompKind::arch:
      name = composition->winter ? m.mwSeekerCompArchWinter(deg) : m.mwSeekerCompArch(deg);
      break;
  }
  // The whole name is an argument of the reversed message, so each translation decides where its
  // own word for reversed goes.
  return composition->reversed ? m.mwSeekerCompReversed(name) : name;
}

std::string seekerFilterTitle(const common::AppLocalizations& cards, const common::AppLocalizations& viviz,
                              SeekerFilterDimension dimension) {
  switch (dimension) {
    case SeekerFilterDimension::weekday:
      return l10n::viviz::Messages(viviz).textWeekday();
    case SeekerFilterDimension::moonPhase:
      return l10n::viviz::Messages(viviz).textMoonPhase();
    case SeekerFilterDimension::moonPosition:
      return l10n::cards::Messages(cards).textMoonPosition();
    case SeekerFilterDimension::moonGap:
      return l10n::cards::Messages(cards).mwSeekerFilterMoonGap();
  }
  return {};
}

// Builds the list for a picker in the order of the bucket arrays, or Monday to Sunday for
// weekdays. Each value is what seekerFilterValues returns for the same choice, so a picker can
// test membership directly.
std::vector<SeekerFilterMember> seekerFilterMembers(const common::AppLocalizations& cards,
                                                    const common::AppLocalizations& viviz,
                                                    const common::FormatContext& format,
                                                    SeekerFilterDimension dimension) {
  const l10n::cards::Messages m(cards);
  const l10n::viviz::Messages v(viviz);
  std::vector<SeekerFilterMember> members;
  switch (dimension) {
    case SeekerFilterDimension::weekday:
      // 1 January 2024 was a Monday.
      for (int d = 1; d <= 7; ++d) {
        // The loop variable is both the weekday number and the day of the month: 1 gives Monday 1
        // January, 7 gives Sunday 7 January. Another month would work only if it also began on a
        // Monday.
        members.push_back({d, common::weekdayNameLabel(format, base::DateTime::utc(2024, 1, d))});
      }
      break;
    case SeekerFilterDimension::moonPhase:
      for (const MoonPhaseBucket b : kMoonPhaseBuckets) members.push_back({static_cast<int>(b), phaseLabel(m, v, b)});
      break;
    case SeekerFilterDimension::moonPosition:
      for (const MoonPositionBucket b : kMoonPositionBuckets) members.push_back({static_cast<int>(b), positionLabel(m, b)});
      break;
    case SeekerFilterDimension::moonGap:
      for (const MoonGapBucket b : kMoonGapBuckets) members.push_back({static_cast<int>(b), gapLabel(m, b)});
      break;
  }
  return members;
}

// Weekdays are already stored as integers and are returned as they are; the bucket sets go through
// valuesOf.
std::set<int> seekerFilterValues(const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension) {
  switch (dimension) {
    case SeekerFilterDimension::weekday:
      return filter.weekdays;
    case SeekerFilterDimension::moonPhase:
      return valuesOf(filter.moonPhases);
    case SeekerFilterDimension::moonPosition:
      return valuesOf(filter.moonPositions);
    case SeekerFilterDimension::moonGap:
      return valuesOf(filter.moonGaps);
  }
  return {};
}

// Converts the integers back to the dimension's bucket type and replaces that one set. The filter
// passed in is const and stays as it was, so the caller has to store the result, for instance
// through the panel's setFilter.
MilkyWaySeekerFilter withSeekerFilterValues(const MilkyWaySeekerFilter& filter, SeekerFilterDimension dimension,
                                            const std::set<int>& values) {
  switch (dimension) {
    case SeekerFilterDimension::weekday:
      return filter.withWeekdays(values);
    case SeekerFilterDimension::moonPhase:
      return filter.withMoonPhases(bucketsOf<MoonPhaseBucket>(values));
    case SeekerFilterDimension::moonPosition:
      return filter.withMoonPositions(bucketsOf<MoonPositionBucket>(values));
    case SeekerFilterDimension::moonGap:
      return filter.withMoonGaps(bucketsOf<MoonGapBucket>(values));
  }
  // A dimension that matches no case leaves the filter's content as it was, rather than clearing
  // it.
  return filter;
}

}  // namespace orvane::planning
