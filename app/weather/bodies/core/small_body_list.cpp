#include "weather/bodies/core/small_body_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/text_trim.h"
#include "weather/bodies/core/small_body_labels.h"

namespace orvane::weather {
namespace {

std::string lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// The id as an integer for the tie-break; ids of the asset are numeric text.
long long idNumber(const std::string& id) {
  long long value = 0;
  std::from_chars(id.data(), id.data() + id.size(), value);
  return value;
}

}  // namespace

bool isExactSmallBodyMatch(const SmallBodyElements& elements, std::string_view query) {
  return query == elements.id || (elements.name && query == lower(*elements.name));
}

bool compareSmallBodyRows(const SmallBodyRow& a, const SmallBodyRow& b, std::string_view query) {
  if (!query.empty()) {
    const bool exactA = isExactSmallBodyMatch(a.elements, query);
    const bool exactB = isExactSmallBodyMatch(b.elements, query);
    if (exactA != exactB) return exactA;
  } else if (a.position.magnitude != b.position.magnitude) {
    return a.position.magnitude < b.position.magnitude;
  }
  return idNumber(a.elements.id) < idNumber(b.elements.id);
}

std::vector<SmallBodyRow> filterSmallBodies(const SmallBodyCatalogue& catalogue,
                                            const std::set<std::string, std::less<>>& classes, std::string_view query,
                                            const base::DateTime& instant) {
  const std::string needle = lower(base::trimmedText(query));
  std::vector<SmallBodyRow> rows;
  for (const SmallBodyElements& elements : catalogue.objects) {
    if (!classes.empty() && !classes.contains(elements.classCode)) continue;
    if (!needle.empty() && smallBodySearchText(elements).find(needle) == std::string::npos) continue;
    rows.push_back({elements, computeSmallBodyPosition(elements, instant)});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [&needle](const SmallBodyRow& a, const SmallBodyRow& b) { return compareSmallBodyRows(a, b, needle); });
  if (rows.size() > kSmallBodyRowLimit) rows.resize(kSmallBodyRowLimit);
  return rows;
}

}  // namespace orvane::weather
