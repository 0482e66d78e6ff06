#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value_notifier.h"

namespace orvane::equipment {

// A named focuser position the user keeps.
struct FocuserMarker {
  std::string focuserId;  // empty when the marker belongs to no particular focuser
  std::string name;
  std::int64_t position = 0;

  bool operator==(const FocuserMarker&) const = default;
};

// The markers stored under "focuser_markers" (a JSON array of objects with
// "name", "position" and an optional "focuserId"). Nothing stored, an empty
// text, text that is not JSON or JSON that is not an array give no markers.
// An element is kept when it is an object with a non-empty "name" and a
// "position"; others are skipped. A key of the wrong type ("name" not a text,
// "position" not a number, "focuserId" neither a text nor null) makes the
// whole stored value unreadable: no markers. A fractional position is rounded
// to the nearest whole step.
std::vector<FocuserMarker> parseFocuserMarkers(const std::optional<std::string>& stored);

// The shared marker list the focuser views show; empty until loaded. UI loop
// only.
platform::ValueNotifier<std::vector<FocuserMarker>>& focuserMarkers();

// Reads "focuser_markers" from the preference store into the shared list
// (its listeners are notified when it changes).
void loadFocuserMarkers();

// The first call of the process loads the markers; later calls find them
// loaded.
void ensureFocuserMarkersLoaded();

}  // namespace orvane::equipment
