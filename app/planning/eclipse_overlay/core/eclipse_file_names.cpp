/*
 * Steps an eclipse search forward in time and turns the eclipses it finds into path file names.
 * Each sequence keeps its own search start and moves it past every peak it returns. Listing a
 * range drains a lunar and then a solar sequence and merges them by peak time; listing names clips
 * the range first, then names each entry and drops repeats. Names carry the UTC date of the peak,
 * not its time of day.
 */
#include "planning/eclipse_overlay/core/eclipse_file_names.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>

#include "astronomy/engine/eclipse_search.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {
namespace {

// The family is tested first because the same kind has a different prefix in each. A kind that the
// family's switch does not list, such as a solar Penumbral or a lunar Annular, has no prefix and
// so no file name.
std::optional<std::string> prefixOf(const EclipseEntry& entry) {
  using astro::EclipseKind;
  if (entry.family == astro::EclipseFamily::solar) {
    switch (entry.kind) {
      case EclipseKind::Total: return "tse_";
      case EclipseKind::Annular: return "ase_";
      case EclipseKind::Partial: return "pse_";
      default: return std::nullopt;
    }
  }
  switch (entry.kind) {
    case EclipseKind::Total: return "tle_";
    case EclipseKind::Partial: return "ple_";
    case EclipseKind::Penumbral: return "nle_";
    default: return std::nullopt;
  }
}

// Shared by both public name functions, which differ only in the flag. A total lunar eclipse
// peaking in 1999 gets a name when the flag is false and none when it is true; a solar one gets
// none either way.
std::optional<std::string> nameOf(const EclipseEntry& entry, bool lunarYearLimited) {
  const std::optional<std::string> prefix = prefixOf(entry);
  if (!prefix) return std::nullopt;
  const base::ZonedDateTime date = eclipsePeakUtc(entry);
  const bool inRange = date.year() >= kFirstEclipseFileYear && date.year() <= kLastEclipseFileYear;
  if (!inRange && (entry.family == astro::EclipseFamily::solar || lunarYearLimited)) return std::nullopt;
  char text[32];
  // Zero padding keeps the fields at four, two and two digits, as in 2026_08_12, which is the
  // shape the lunar file name parser requires.
  std::snprintf(text, sizeof text, "%04d_%02d_%02d.kml", static_cast<int>(date.year()), date.month(), date.day());
  return *prefix + text;
}

// Lunar eclipses need a full moon and solar ones a new moon, so two of one family are at least
// about 29 days apart: 10 days clears the current eclipse without skipping the next.
constexpr double kNextSearchDays = 10;
constexpr std::int64_t kSearchLeadMs = 86400000;

}  // namespace

base::ZonedDateTime eclipsePeakUtc(const EclipseEntry& entry) {
  return base::ZonedDateTime::fromMillisecondsSinceEpoch(entry.peakMs);
}

std::optional<std::string> eclipseKmlFileName(const EclipseEntry& entry) { return nameOf(entry, false); }

std::optional<std::string> eclipseRangeFileNameOf(const EclipseEntry& entry) { return nameOf(entry, true); }

// In "tse_2026_08_12.kml" the group is "_2026_", so the year is 2026. A name without such a group
// counts as out of range. The four matched digits always convert to an int.
bool eclipseFileYearInRange(std::string_view fileName) {
  static const std::regex yearGroup(R"(_(\d{4})_)");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(fileName.begin(), fileName.end(), match, yearGroup)) return false;
  const int year = std::stoi(match[1].str());
  return year >= kFirstEclipseFileYear && year <= kLastEclipseFileYear;
}

EclipseSequence::EclipseSequence(astro::EclipseFamily family, std::int64_t fromMillis)
    : family_(family), searchFrom_(astro::astroTimeFromEpochMillis(fromMillis)) {}

// Each call changes the search start, so calling again yields the following eclipse rather than
// the same one.
EclipseEntry EclipseSequence::next() {
  EclipseEntry entry;
  entry.family = family_;
  if (family_ == astro::EclipseFamily::lunar) {
    const astro::LunarEclipseInfo eclipse = astro::searchLunarEclipse(searchFrom_);
    entry.kind = eclipse.kind;
    entry.obscuration = eclipse.obscuration;
    entry.peakMs = astro::astroTimeToEpochMillis(eclipse.peak);
    searchFrom_ = astro::addDays(eclipse.peak, kNextSearchDays);
  } else {
    const astro::GlobalSolarEclipseInfo eclipse = astro::searchGlobalSolarEclipse(searchFrom_);
    entry.kind = eclipse.kind;
    entry.obscuration = eclipse.obscuration;
    entry.peakMs = astro::astroTimeToEpochMillis(eclipse.peak);
    searchFrom_ = astro::addDays(eclipse.peak, kNextSearchDays);
  }
  return entry;
}

EclipseSequence lunarEclipsesFrom(std::int64_t fromMillis) { return {astro::EclipseFamily::lunar, fromMillis}; }
EclipseSequence solarEclipsesFrom(std::int64_t fromMillis) { return {astro::EclipseFamily::solar, fromMillis}; }

void sortEclipsesByDate(std::vector<EclipseEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const EclipseEntry& a, const EclipseEntry& b) { return a.peakMs < b.peakMs; });
}

std::vector<EclipseEntry> listEclipsesBetween(std::int64_t fromMillis, std::int64_t toMillis) {
  std::vector<EclipseEntry> entries;
  // A search finds the first eclipse after its start, so one peaking right at
  // `fromMillis` is found from a day earlier (and earlier ones left out).
  const std::int64_t searchFrom = fromMillis - kSearchLeadMs;
  // The loop works on copies of the two sequences. Since the later sort is stable, a lunar entry
  // stays ahead of a solar one with the same peak.
  for (EclipseSequence sequence : {lunarEclipsesFrom(searchFrom), solarEclipsesFrom(searchFrom)}) {
    // A sequence has no end of its own: the first peak past `toMillis` stops the loop and is
    // discarded.
    for (EclipseEntry entry = sequence.next(); entry.peakMs <= toMillis; entry = sequence.next()) {
      if (entry.peakMs >= fromMillis) entries.push_back(entry);
    }
  }
  sortEclipsesByDate(entries);
  return entries;
}

std::vector<std::string> eclipseFileNamesBetween(std::int64_t fromMillis, std::int64_t toMillis) {
  const std::int64_t first = base::ZonedDateTime::utc(kFirstEclipseFileYear, 1, 1).millisecondsSinceEpoch();
  const std::int64_t last = base::ZonedDateTime::utc(kLastEclipseFileYear, 12, 31).millisecondsSinceEpoch();
  const std::int64_t start = std::max(fromMillis, first);
  const std::int64_t end = std::min(toMillis, last);
  std::vector<std::string> names;
  // Equal bounds count as empty here, although the listing below includes both of its ends.
  // Returning now also avoids a needless search.
  if (end <= start) return names;
  std::set<std::string> seen;
  for (const EclipseEntry& entry : listEclipsesBetween(start, end)) {
    std::optional<std::string> name = eclipseRangeFileNameOf(entry);
    // The set takes a copy of the name before the name is moved into the result. Its insert
    // reports false for a name already seen, so the earliest entry keeps its place.
    if (name && seen.insert(*name).second) names.push_back(std::move(*name));
  }
  return names;
}

}  // namespace orvane::planning
