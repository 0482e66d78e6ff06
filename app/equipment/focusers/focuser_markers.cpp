/*
 * Turns the stored marker text into the list that focuser views share. Loading reads the
 * preference, parses it and replaces the value of one process-wide notifier, so unreadable text
 * also empties the list. Parsing tells two kinds of bad element apart: an incomplete one is
 * skipped, while a wrongly typed one discards everything.
 */
#include "equipment/focusers/focuser_markers.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::equipment {

namespace {

constexpr const char* kMarkersKey = "focuser_markers";

// Thrown for a key of the wrong type: the whole stored value is unreadable.
struct WrongType {};

// Answers none for an element to skip and throws WrongType for one that spoils the whole list. The
// type checks come first, so {"name": "", "position": "12"} throws although its empty name alone
// would only skip it. A null counts as absent.
std::optional<FocuserMarker> markerOf(const nlohmann::json& element) {
  if (!element.is_object()) return std::nullopt;
  const auto name = element.find("name");
  const auto position = element.find("position");
  const auto focuserId = element.find("focuserId");
  if (name != element.end() && !name->is_null() && !name->is_string()) throw WrongType{};
  if (position != element.end() && !position->is_null() && !position->is_number()) throw WrongType{};
  if (focuserId != element.end() && !focuserId->is_null() && !focuserId->is_string()) throw WrongType{};
  if (name == element.end() || !name->is_string() || name->get<std::string>().empty()) return std::nullopt;
  if (position == element.end() || !position->is_number()) return std::nullopt;
  const double steps = position->get<double>();
  if (!std::isfinite(steps)) return std::nullopt;
  FocuserMarker marker;
  marker.name = name->get<std::string>();
  // Halves round away from zero: 12.5 becomes 13 and -12.5 becomes -13.
  marker.position = std::llround(steps);
  if (focuserId != element.end() && focuserId->is_string()) marker.focuserId = focuserId->get<std::string>();
  return marker;
}

}  // namespace

std::vector<FocuserMarker> parseFocuserMarkers(const std::optional<std::string>& stored) {
  if (!stored || stored->empty()) return {};
  const nlohmann::json decoded = base::parseJsonOrDiscarded(*stored);
  if (decoded.is_discarded()) {
    platform::logLine("[focuser] the stored focuser markers are not JSON; none are shown");
    return {};
  }
  if (!decoded.is_array()) return {};
  std::vector<FocuserMarker> markers;
  try {
    for (const nlohmann::json& element : decoded) {
      if (std::optional<FocuserMarker> marker = markerOf(element)) markers.push_back(std::move(*marker));
    }
  } catch (const WrongType&) {
    platform::logLine("[focuser] a stored focuser marker has a key of the wrong type; none are shown");
    // Markers already collected are dropped too: a good first element followed by one with a text
    // position gives an empty list.
    return {};
  }
  return markers;
}

platform::ValueNotifier<std::vector<FocuserMarker>>& focuserMarkers() {
  static platform::ValueNotifier<std::vector<FocuserMarker>> markers;
  return markers;
}

void loadFocuserMarkers() {
  focuserMarkers().setValue(parseFocuserMarkers(platform::Preferences::instance().getString(kMarkersKey)));
}

void ensureFocuserMarkersLoaded() {
  static bool loaded = false;
  if (loaded) return;
  // Set before loading, so a listener that calls back here during the notification returns at
  // once.
  loaded = true;
  loadFocuserMarkers();
}

}  // namespace orvane::equipment
