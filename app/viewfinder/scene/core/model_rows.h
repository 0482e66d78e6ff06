#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace orvane::viewfinder {

// A backend answer of model rows that does not have the expected form. Its
// text is one of "Missing models list.", "Invalid model row." and
// "Invalid model row fields.".
class ModelRowsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rows of a model request by their "objectId": every row must be an
// object with a non-empty text "objectId" (one of `requestedIds` when given)
// and, when `modelRequired`, a text "model". A later row replaces an earlier
// one with the same id. Throws ModelRowsFormatError at the first bad row.
std::map<std::string, nlohmann::json> checkModelRows(const nlohmann::json& rows,
                                                     const std::optional<std::set<std::string>>& requestedIds,
                                                     bool modelRequired);

}  // namespace orvane::viewfinder
