#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::common::inline format {

// A focal length (millimetres) as "35mm", or "35.5mm" when it lies 0.05 or
// more from the whole number; empty for a length that is not a positive
// finite number.
std::string focalLengthText(double millimetres);

// Appends the trimmed text to the parts of a description unless it is empty
// or a part equal to it without regard to letter case is already there.
void addDescriptionPart(std::vector<std::string>& parts, std::string_view text);

}  // namespace orvane::common::format
