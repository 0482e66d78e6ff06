#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orvane::home {

// A typed feature query as the matching wants it: trimmed and lower-cased.
std::string normalizeFeatureQuery(std::string_view query);

// How well a feature's texts match the normalised `query`, lower is better:
// 0 when a keyword equals it, 1 when the label begins with it, 2 when the
// label contains it, 3 when a keyword contains it, 4 when the description
// contains it, -1 for no match. The texts are compared in lower case.
int featureTextMatchScore(std::string_view label, std::string_view description,
                          std::span<const std::string> keywords, std::string_view query);

}  // namespace orvane::home
