/*
 * Holds the rules behind a plan list's filter and sort choices: converting members to stored names
 * and back, testing times and priorities, ordering optional times and proposing a folder title.
 * Both name directions read the same constant tables, so they cannot disagree. The functions keep
 * no state between calls, and those that depend on the current time take it as an argument.
 */
#include "user_data/lists/core/plan_list_choices.h"

#include <array>
#include <map>

namespace orvane::user_data {
namespace {

// Returns the first entry whose text matches exactly, case included, so "Past" names no member.
template <typename Enum, std::size_t N>
std::optional<Enum> named(const std::array<std::pair<Enum, std::string_view>, N>& table, std::string_view name) {
  for (const auto& [member, text] : table) {
    if (text == name) return member;
  }
  return std::nullopt;
}

// Gives an empty view for a member without an entry, so a new enum member needs its row in the
// table as well.
template <typename Enum, std::size_t N>
std::string_view nameIn(const std::array<std::pair<Enum, std::string_view>, N>& table, Enum member) {
  for (const auto& [entry, text] : table) {
    if (entry == member) return text;
  }
  return {};
}

// These texts are what a stored preference is matched against; renaming one makes values saved
// under the old text unreadable.
constexpr std::array<std::pair<DateFilter, std::string_view>, 9> kDateNames{{
    {DateFilter::all, "all"},
    {DateFilter::past, "past"},
    {DateFilter::future, "future"},
    {DateFilter::pastYear, "pastYear"},
    {DateFilter::oneDay, "oneDay"},
    {DateFilter::threeDays, "threeDays"},
    {DateFilter::week, "week"},
    {DateFilter::month, "month"},
    {DateFilter::year, "year"},
}};
constexpr std::array<std::pair<PriorityFilter, std::string_view>, 5> kPriorityNames{{
    {PriorityFilter::all, "all"},
    {PriorityFilter::top, "top"},
    {PriorityFilter::important, "important"},
    {PriorityFilter::ranked, "ranked"},
    {PriorityFilter::none, "none"},
}};
constexpr std::array<std::pair<PlanSort, std::string_view>, 5> kSortNames{{
    {PlanSort::name, "name"},
    {PlanSort::distance, "distance"},
    {PlanSort::modified, "modified"},
    {PlanSort::time, "time"},
    {PlanSort::priority, "priority"},
}};
constexpr std::array<std::pair<SortDirection, std::string_view>, 2> kDirectionNames{{
    {SortDirection::ascending, "ascending"},
    {SortDirection::descending, "descending"},
}};
constexpr std::array<std::pair<DistanceFilter, std::string_view>, 12> kDistanceNames{{
    {DistanceFilter::visible, "visible"},
    {DistanceFilter::one, "one"},
    {DistanceFilter::five, "five"},
    {DistanceFilter::ten, "ten"},
    {DistanceFilter::twentyFive, "twentyFive"},
    {DistanceFilter::fifty, "fifty"},
    {DistanceFilter::seventyFive, "seventyFive"},
    {DistanceFilter::hundred, "hundred"},
    {DistanceFilter::oneFifty, "oneFifty"},
    {DistanceFilter::twoHundred, "twoHundred"},
    {DistanceFilter::fourHundred, "fourHundred"},
    {DistanceFilter::all, "all"},
}};

// A double, so that dividing by it keeps fractions of a day. Whole-number division would turn half
// a day ago into 0 and let it pass as future.
constexpr double kDayMs = 86400000.0;

bool isWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

// Counts the bytes that start a character, so a two-byte letter such as "é" counts once.
std::size_t characterCount(const std::string& text) {
  std::size_t count = 0;
  for (char c : text) count += isContinuationByte(c) ? 0 : 1;
  return count;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // Once a first non-blank is found a last one exists too, so the length cannot underflow.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// The positive numbers are also the window lengths that dateFilterAccepts compares against; the
// negative ones are mere markers.
int dateFilterValue(DateFilter filter) {
  switch (filter) {
    case DateFilter::all: return 0;
    case DateFilter::past: return -2;
    case DateFilter::future: return -1;
    case DateFilter::pastYear: return -3;
    case DateFilter::oneDay: return 1;
    case DateFilter::threeDays: return 3;
    case DateFilter::week: return 7;
    case DateFilter::month: return 31;
    case DateFilter::year: return 365;
  }
  return 0;
}

std::string_view memberName(DateFilter filter) { return nameIn(kDateNames, filter); }
std::string_view memberName(PriorityFilter filter) { return nameIn(kPriorityNames, filter); }
std::string_view memberName(PlanSort sort) { return nameIn(kSortNames, sort); }
std::string_view memberName(SortDirection direction) { return nameIn(kDirectionNames, direction); }
std::string_view memberName(DistanceFilter filter) { return nameIn(kDistanceNames, filter); }

std::optional<DateFilter> dateFilterNamed(std::string_view name) { return named(kDateNames, name); }
std::optional<PriorityFilter> priorityFilterNamed(std::string_view name) { return named(kPriorityNames, name); }
std::optional<PlanSort> planSortNamed(std::string_view name) { return named(kSortNames, name); }
std::optional<SortDirection> sortDirectionOfName(std::string_view name) { return named(kDirectionNames, name); }
std::optional<DistanceFilter> distanceFilterOfName(std::string_view name) { return named(kDistanceNames, name); }

bool dateFilterAccepts(DateFilter filter, std::int64_t t, std::int64_t now) {
  const double x = static_cast<double>(t - now) / kDayMs;
  switch (filter) {
    case DateFilter::all: return true;
    case DateFilter::past: return x <= 0;
    case DateFilter::future: return x >= 0;
    case DateFilter::pastYear: return x >= -365 && x <= 0;
    // The windows: a time 36 hours ahead has x = 1.5, which fails oneDay and passes threeDays.
    default: return x >= 0 && x <= dateFilterValue(filter);
  }
}

DateFilter dateTabOf(DateFilter stored) {
  switch (stored) {
    case DateFilter::all:
    case DateFilter::future:
    case DateFilter::past: return stored;
    case DateFilter::pastYear: return DateFilter::past;
    default: return DateFilter::future;
  }
}

bool priorityMeets(PriorityFilter filter, int priority) {
  switch (filter) {
    case PriorityFilter::all: return true;
    case PriorityFilter::top: return priority >= 3;
    case PriorityFilter::important: return priority >= 2;
    case PriorityFilter::ranked: return priority >= 1;
    // The one exact test; the minimums above would let higher priorities through.
    case PriorityFilter::none: return priority == 0;
  }
  return true;
}

std::pair<PlanSort, SortDirection> defaultSortFor(DateFilter tab) {
  if (tab == DateFilter::future) return {PlanSort::time, SortDirection::ascending};
  if (tab == DateFilter::past) return {PlanSort::time, SortDirection::descending};
  return {PlanSort::modified, SortDirection::descending};
}

int compareOptionalTimes(std::optional<std::int64_t> x, std::optional<std::int64_t> y, SortDirection direction) {
  if (!x && !y) return 0;
  // Absent times are settled before the direction is looked at, so descending order does not move
  // them to the front.
  if (!x) return 1;
  if (!y) return -1;
  // Compared rather than subtracted, as the difference of two 64-bit values could overflow.
  const int c = *x < *y ? -1 : (*x > *y ? 1 : 0);
  return direction == SortDirection::descending ? -c : c;
}

// "Alps sunrise" and "Alps sunset" share "Alps sun". The longest title continues with the letter
// r, so the prefix ends inside a word, is cut back to "Alps " and is returned trimmed as "Alps".
std::string suggestFolderName(const std::vector<std::string>& titles) {
  if (titles.empty()) return {};
  if (titles.size() == 1) return titles.front();
  std::string prefix = titles.front();
  // The prefix can only shrink from title to title, so the loop stops as soon as it is empty.
  for (std::size_t i = 1; i < titles.size() && !prefix.empty(); ++i) {
    std::size_t n = 0;
    while (n < prefix.size() && n < titles[i].size() && prefix[n] == titles[i][n]) ++n;
    // Characters, not bytes: never keep part of a UTF-8 sequence.
    while (n > 0 && n < prefix.size() && isContinuationByte(prefix[n])) --n;
    prefix.resize(n);
  }
  // Longest in bytes, the first one on a tie. It serves as the sample for what follows the prefix.
  const std::string* longest = &titles.front();
  for (const std::string& title : titles) {
    if (title.size() > longest->size()) longest = &title;
  }
  // The size check comes before the index into the longest title; when the prefix is that whole
  // title, nothing follows and no word is cut. Only ASCII letters and digits count as parts of a
  // word here.
  if (!prefix.empty() && prefix.size() < longest->size() && isWordCharacter(prefix.back()) &&
      isWordCharacter((*longest)[prefix.size()])) {
    const auto blank = prefix.rfind(' ');
    // The prefix is a single broken word when it has no blank; emptying it sends the choice on to
    // the title counts.
    prefix = blank == std::string::npos ? std::string() : prefix.substr(0, blank + 1);
  }
  // Identical titles such as "Ox" and "Ox" are too short for this test and are found by the counts
  // below instead.
  if (std::string candidate = trimmed(prefix); characterCount(candidate) >= 3) return candidate;
  std::map<std::string, int> counts;
  int highest = 0;
  for (const std::string& title : titles) highest = std::max(highest, ++counts[title]);
  if (highest > 1) {
    // Walks the titles rather than the map, so a tie goes to the title listed first and not to the
    // alphabetically first: b, a, a, b gives b.
    for (const std::string& title : titles) {
      if (counts[title] == highest) return title;
    }
  }
  return titles.front();
}

}  // namespace orvane::user_data
