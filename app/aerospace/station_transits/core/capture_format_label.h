#pragma once

#include <string>
#include <string_view>

namespace orvane::aerospace {

// The short upper-case label of a capture format text: the extension of the
// first "*.ext" it names ("*.ser" gives "SER"), else the first word of the
// trimmed text in upper case, else "".
std::string captureFormatLabel(std::string_view format);

}  // namespace orvane::aerospace
