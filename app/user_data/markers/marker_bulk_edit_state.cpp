#include "user_data/markers/marker_bulk_edit_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <regex>

#include "base/text_trim.h"
#include "common/markers/user_marker_items.h"

namespace orvane::user_data {

namespace {

std::string textOf(const nlohmann::json& data, const char* key) {
  const auto it = data.find(key);
  return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A display flag: its key, else its older key, as a truth value.
bool flagOf(const nlohmann::json& data, const char* key, const char* legacyKey) {
  if (const auto it = data.find(key); it != data.end() && !it->is_null()) return common::markerTruthValue(*it);
  if (legacyKey != nullptr) {
    if (const auto it = data.find(legacyKey); it != data.end()) return common::markerTruthValue(*it);
  }
  return false;
}

int iconOf(const nlohmann::json& data) {
  const auto it = data.find("icon");
  if (it == data.end()) return 0;
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_number()) return static_cast<int>(it->get<double>());
  return 0;
}

template <typename T>
bool allSame(const std::vector<T>& values) {
  return std::all_of(values.begin(), values.end(), [&](const T& value) { return value == values.front(); });
}

BulkTextField textField(const std::vector<std::string>& values) {
  BulkTextField field;
  if (!values.empty() && allSame(values)) {
    field.text = values.front();
  } else {
    field.mixed = true;
  }
  return field;
}

BulkNumberField numberField(const std::vector<std::optional<double>>& values, bool usUnits) {
  BulkNumberField field;
  if (!values.empty() && allSame(values)) {
    field.text = bulkNumberText(values.front(), usUnits);
  } else {
    field.mixed = true;
  }
  return field;
}

template <typename T>
BulkField<T> choice(const std::vector<T>& values) {
  BulkField<T> result;
  if (!values.empty() && allSame(values)) {
    result.value = values.front();
  } else {
    result.mixed = true;
  }
  return result;
}

template <typename T, typename F>
std::vector<T> collect(const std::vector<BulkEditMarker>& markers, F read) {
  std::vector<T> values;
  values.reserve(markers.size());
  for (const BulkEditMarker& marker : markers) values.push_back(read(marker.data));
  return values;
}

void putLength(nlohmann::json& data, const char* key, std::optional<double> metres) {
  if (metres) {
    data[key] = *metres;
  } else {
    data.erase(key);
  }
}

}  // namespace

bool MarkerBulkEditState::anythingEdited() const {
  return name.edited || notes.edited || height.edited || baseHeight.edited || width.edited || icon.changed ||
         aboveSeaLevel.changed || showNameOnMap.changed || showMarkerInViewfinder.changed ||
         showNameInViewfinder.changed || tagsEdited;
}

std::string bulkMarkerTitle(const nlohmann::json& data) { return textOf(data, "title"); }
std::string bulkMarkerNotes(const nlohmann::json& data) { return textOf(data, "description"); }

std::vector<std::string> bulkMarkerTags(const nlohmann::json& data) {
  std::vector<std::string> tags;
  const auto it = data.find("tags");
  if (it == data.end() || !it->is_array()) return tags;
  for (const auto& tag : *it) {
    if (tag.is_string()) tags.push_back(tag.get<std::string>());
  }
  return tags;
}

std::string bulkNumberText(std::optional<double> metres, bool usUnits) {
  if (!metres) return {};
  const double shown = usUnits ? *metres * kFeetPerMetre : *metres;
  if (!std::isfinite(shown)) return {};
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.3f", shown)), '\0');
  std::snprintf(text.data(), text.size() + 1, "%.3f", shown);
  static const std::regex trailing("\\.?0+$");
  return std::regex_replace(text, trailing, "");
}

std::optional<double> parseBulkNumber(const std::string& text, bool usUnits) {
  const std::string_view trimmed = base::trimmedText(text);
  if (trimmed.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value)) return std::nullopt;
  return usUnits ? value / kFeetPerMetre : value;
}

bool isBulkNumberCharacter(char32_t character) {
  return character == U'-' || character == U'.' || (character >= U'0' && character <= U'9');
}

MarkerBulkEditState initialBulkEditState(const std::vector<BulkEditMarker>& markers, bool usUnits) {
  MarkerBulkEditState state;
  state.name = textField(collect<std::string>(markers, bulkMarkerTitle));
  state.notes = textField(collect<std::string>(markers, bulkMarkerNotes));
  state.height = numberField(
      collect<std::optional<double>>(markers, [](const nlohmann::json& d) { return common::markerNumber(d, "height"); }),
      usUnits);
  state.baseHeight = numberField(collect<std::optional<double>>(markers, common::markerBottomHeight), usUnits);
  state.width = numberField(
      collect<std::optional<double>>(markers, [](const nlohmann::json& d) { return common::markerNumber(d, "width"); }),
      usUnits);
  state.icon = choice(collect<int>(markers, iconOf));
  state.aboveSeaLevel = choice(collect<bool>(markers, common::markerFromSeaLevel));
  state.showNameOnMap =
      choice(collect<bool>(markers, [](const nlohmann::json& d) { return flagOf(d, "showNameOnMap", nullptr); }));
  state.showMarkerInViewfinder = choice(
      collect<bool>(markers, [](const nlohmann::json& d) { return flagOf(d, "showInViewfinder", "showMarker"); }));
  state.showNameInViewfinder = choice(
      collect<bool>(markers, [](const nlohmann::json& d) { return flagOf(d, "showNameInViewfinder", "showName"); }));
  state.markerTags = collect<std::vector<std::string>>(markers, bulkMarkerTags);
  state.tagsMixed = !allSame(state.markerTags);
  if (!state.tagsMixed && !state.markerTags.empty()) state.commonTags = state.markerTags.front();
  return state;
}

nlohmann::json applyBulkEdits(const MarkerBulkEditState& state, nlohmann::json data, bool usUnits) {
  if (!data.is_object()) data = nlohmann::json::object();
  if (state.name.edited) data["title"] = std::string(base::trimmedText(state.name.text));
  if (state.notes.edited) data["description"] = std::string(base::trimmedText(state.notes.text));
  if (state.tagsEdited) data["tags"] = state.commonTags;
  if (state.height.edited) putLength(data, "height", parseBulkNumber(state.height.text, usUnits));
  if (state.baseHeight.edited) data["bottomHeight"] = parseBulkNumber(state.baseHeight.text, usUnits).value_or(0.0);
  if (state.width.edited) putLength(data, "width", parseBulkNumber(state.width.text, usUnits));
  if (state.icon.changed && state.icon.value) data["icon"] = *state.icon.value;
  const auto putFlag = [&data](const BulkField<bool>& flag, const char* key) {
    if (flag.changed && flag.value) data[key] = *flag.value;
  };
  putFlag(state.aboveSeaLevel, "fromSeaLevel");
  putFlag(state.showNameOnMap, "showNameOnMap");
  putFlag(state.showMarkerInViewfinder, "showInViewfinder");
  putFlag(state.showNameInViewfinder, "showNameInViewfinder");
  return data;
}

}  // namespace orvane::user_data
