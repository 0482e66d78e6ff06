#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "home/catalogue/feature_catalog_entry.h"

namespace orvane::home {

// Whether a feature id has a guided tour (the feature locator answers it);
// empty when no feature has one.
using FeatureTourTest = std::function<bool(std::string_view id)>;

// The catalogue entries below the top-level sections that match `query`,
// best first, at most `limit`: ranked by match score, a feature with a tour
// before one without at equal score, then in catalogue order. Empty for a
// query that is empty once trimmed and for a limit below 1. Invisible
// entries and their subtrees are skipped.
std::vector<FeatureCatalogHit> rankFeatureMatches(const FeatureLabelContext& context, std::string_view query,
                                                  int limit = 12, const FeatureTourTest& hasTour = {});

// The same over the top-level entries `roots`.
std::vector<FeatureCatalogHit> rankFeatureMatchesIn(const std::vector<FeatureCatalogEntry>& roots,
                                                    const FeatureLabelContext& context, std::string_view query,
                                                    int limit = 12, const FeatureTourTest& hasTour = {});

}  // namespace orvane::home
