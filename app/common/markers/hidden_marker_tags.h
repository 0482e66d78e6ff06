#pragma once

#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "platform/core/value_notifier.h"

namespace orvane::common::inline markers {

// The preference that keeps the hidden marker tags: the JSON text of an
// array of tags, in the order they were first hidden.
inline constexpr const char* kHiddenMarkerTagsPref = "PREF_HIDDEN_MARKER_TAGS";

// The tags the user hid on the map, app-wide; empty until read.
platform::ValueNotifier<std::set<std::string>>& hiddenMarkerTags();

// Reads the preference once per run (a stored list of strings is accepted
// too; an unreadable value counts as none) and publishes a set that holds
// at least one tag.
QCoro::Task<> readHiddenMarkerTags();

// Hides or shows a tag: publishes the changed set and writes it; a tag
// already hidden (or not hidden) changes and writes nothing.
QCoro::Task<> setMarkerTagHidden(std::string tag, bool hide);

}  // namespace orvane::common::markers
