#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// One row of the aircraft type table as the type picker reads it.
struct AircraftTypeRow {
  std::string icaoType{};
  std::optional<std::string> name{};
  std::optional<double> lengthM{};
  std::optional<std::string> resolvedIconName{};
  std::optional<std::string> modelName{};
};

// One pickable aircraft type with the length that sizes it.
struct AircraftSizeEntry {
  std::string code{};  // empty when the table row has none
  bool exact = false;  // the length comes from the table, not the icon class
  double length = 0;   // metres
  std::string name{};

  friend bool operator==(const AircraftSizeEntry&, const AircraftSizeEntry&) = default;
};

// The length most aircraft of an icon class have, for types the table gives
// no length; none for an unknown class.
std::optional<double> typicalLengthByIconClass(std::string_view iconClass);

// Every row whose length is known or can be estimated from its icon class
// (the model name, else the resolved icon name), sorted by lower-case name.
std::vector<AircraftSizeEntry> buildAircraftSizeEntries(const std::vector<AircraftTypeRow>& rows);

// The entries whose lower-case name, or else code, contains the trimmed,
// lower-cased query; an empty query keeps them all.
std::vector<AircraftSizeEntry> filterAircraftEntries(const std::vector<AircraftSizeEntry>& entries,
                                                     std::string_view query);

}  // namespace orvane::user_data
