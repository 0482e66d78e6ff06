#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "aerospace/satellites/core/tle_record.h"

namespace orvane::aerospace {

// What the custom element-set editor makes of its text on confirmation:
// the sets read (in text order) when the text is accepted, else the key of
// the message that names the fault.
struct TleEditorVerdict {
  std::vector<CustomTle> sets;
  std::string errorKey;  // empty when accepted
  bool accepted() const { return errorKey.empty(); }
};

// Reads the editor's text as complete three-line blocks. Any reading failure
// (an empty text too) gives "satellite_custom_tle_invalid"; while editing one
// stored set, more than one block gives "satellite_custom_tle_edit_one".
TleEditorVerdict validateTleEditorText(std::string_view text, bool editing);

// The three lines of a set (name, line 1, line 2) joined by "\n".
std::string threeLineText(const TleRecord& record);

}  // namespace orvane::aerospace
