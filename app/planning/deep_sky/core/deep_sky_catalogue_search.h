#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "planning/deep_sky/core/deep_sky_catalogue.h"

namespace orvane::planning {

// The offline search of the deep-sky catalogue: an object is found by any of
// its names, its constellation or its type code, and ranked exact id first,
// then name matches, then the rest brightest first.

// The most results a search keeps, and how many of them the browser lists.
inline constexpr std::size_t kDeepSkySearchLimit = 60;
inline constexpr std::size_t kDeepSkyListedResults = 12;

// The type codes of the filter chips, in chip order. A chip selects only its
// exact code ("G" is no galaxy pair).
inline constexpr std::array<std::string_view, 10> kDeepSkyFilterTypes = {"G",   "OCl", "GCl",  "Cl+N", "PN",
                                                                         "HII", "EmN", "RfN", "DrkN", "SNR"};

// One found object and how well it matched: 0 its id (or no query), 1 one of
// its names, 2 anything else (constellation, type code).
struct DeepSkySearchResult {
  const common::DeepSkyObject* object = nullptr;
  int matchLevel = 2;
};

// The lower-cased constellation abbreviation, type code, name variants and
// English and Chinese constellation names, joined by spaces.
std::string deepSkyFullSearchText(const common::DeepSkyObject& object);
// The name variants and constellation names, each as its normaliseDeepSkyName,
// joined by spaces.
std::string deepSkyCompactSearchText(const common::DeepSkyObject& object);
// The name variants lower-cased, then again as their normaliseDeepSkyName,
// joined by spaces.
std::string deepSkyNameSearchText(const common::DeepSkyObject& object);

// The search order: match level, then (only with no query, or both at level
// 2) magnitude brightest first with a missing one as 99, then id.
bool compareDeepSkyMatches(const DeepSkySearchResult& a, const DeepSkySearchResult& b, bool queryEmpty);

// The objects of `catalogue` that `query` (untrimmed) finds among the types
// in `types` (empty: every type), best first, at most kDeepSkySearchLimit. A
// query without a letter or digit finds nothing; a blank one lists every
// object of the types. The three search texts of an object are worked out
// once and kept while the catalogue lives. The results point into the
// catalogue, which the caller keeps. Safe from any thread.
std::vector<DeepSkySearchResult> searchDeepSkyCatalogue(const std::shared_ptr<const DeepSkyCatalogue>& catalogue,
                                                        std::string_view query, const std::set<std::string>& types);

}  // namespace orvane::planning
