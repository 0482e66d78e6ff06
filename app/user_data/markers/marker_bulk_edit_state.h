#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/markers/ports.h"

namespace orvane::user_data {

// Feet per metre, for markers shown in US customary units.
inline constexpr double kFeetPerMetre = 3.280839895;

// A text field of the bulk editor: its text, whether the markers' values
// differ (it then starts empty with a hint), and whether the user edited it.
struct BulkTextField {
  std::string text;
  bool mixed = false;
  bool edited = false;
};

// A number field (metres in the records, shown in the user's unit).
struct BulkNumberField {
  std::string text;
  bool mixed = false;
  bool edited = false;
};

// A choice (icon, switches): the common value (none when mixed), the mixed
// flag, and whether the user chose a value.
template <typename T>
struct BulkField {
  std::optional<T> value;
  bool mixed = false;
  bool changed = false;
};

// The bulk editor's state over the loaded markers.
struct MarkerBulkEditState {
  BulkTextField name;
  BulkTextField notes;
  BulkNumberField height;
  BulkNumberField baseHeight;
  BulkNumberField width;
  BulkField<int> icon;
  BulkField<bool> aboveSeaLevel;
  BulkField<bool> showNameOnMap;
  BulkField<bool> showMarkerInViewfinder;
  BulkField<bool> showNameInViewfinder;
  std::vector<std::vector<std::string>> markerTags;
  bool tagsMixed = false;
  std::vector<std::string> commonTags;
  bool tagsEdited = false;
  bool saving = false;

  // Whether any field is edited or any choice chosen.
  bool anythingEdited() const;
};

// The state's starting values over `markers` (at least one). A text or
// number field starts with the common value, or empty and mixed; a number is
// shown in feet when `usUnits`, with three decimals less trailing zeros.
MarkerBulkEditState initialBulkEditState(const std::vector<BulkEditMarker>& markers, bool usUnits);

// A length in metres as the field shows it: feet when `usUnits`, three
// decimals with trailing zeros and a trailing point removed; empty for none.
std::string bulkNumberText(std::optional<double> metres, bool usUnits);

// A typed number as metres: none when empty or not a number.
std::optional<double> parseBulkNumber(const std::string& text, bool usUnits);

// Whether a typed character may go into a number field ("[-0-9.]").
bool isBulkNumberCharacter(char32_t character);

// The marker's document with the edited fields and chosen values written in
// (text trimmed; height and width removed when empty, base height 0 when
// empty; lengths from feet when `usUnits`).
nlohmann::json applyBulkEdits(const MarkerBulkEditState& state, nlohmann::json data, bool usUnits);

// The values the editor reads from a marker document.
std::string bulkMarkerTitle(const nlohmann::json& data);
std::string bulkMarkerNotes(const nlohmann::json& data);
std::vector<std::string> bulkMarkerTags(const nlohmann::json& data);

}  // namespace orvane::user_data
