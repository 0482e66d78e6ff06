#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace orvane::planning {

// The fixed naming tables of the deep-sky catalogue.

// One row of the well-known names: English first, then the Simplified and
// Traditional Chinese forms.
struct WellKnownNameRow {
  std::string_view key;  // normalised designation (normaliseDeepSkyName)
  std::span<const std::string_view> names;
};

// The rows of the well-known names, in table order.
std::span<const WellKnownNameRow> wellKnownNameRows();

// The names of one normalised designation; empty when the table has no row.
std::span<const std::string_view> wellKnownNames(std::string_view normalisedKey);

// The key of a designation (exact, case-sensitive) in the sky-object name
// table, or none.
std::optional<std::string_view> nameKeyForDesignation(std::string_view designation);

// Every designation of the sky-name key table, in table order (55 rows).
struct SkyNameKeyRow {
  std::string_view designation;
  std::string_view key;
};
std::span<const SkyNameKeyRow> skyNameKeyRows();

}  // namespace orvane::planning
