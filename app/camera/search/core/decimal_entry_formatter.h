#pragma once

#include <string>
#include <string_view>

#include "camera/search/core/text_entry_edit.h"

namespace orvane::camera {

// `text` with the full-width and ideographic forms a number may be typed in
// replaced, one character for one: the full-width digits by ASCII digits,
// the minus sign, the prolonged sound mark and the full-width hyphen by "-",
// the ideographic and full-width commas by ",", the ideographic and
// full-width full stops by ".", the full-width plus by "+". Anything else,
// malformed UTF-8 included, stays as it is.
std::string normaliseWideDigits(std::string_view text);

// Shapes what is typed into a decimal number field: wide forms normalised and
// every "," turned into "."; an edit that needs neither comes back as it is.
// The cursor keeps its place, since every character stays one character.
class DecimalEntryFormatter {
 public:
  TextEntryEdit format(const TextEntryEdit& edited) const;
};

}  // namespace orvane::camera
