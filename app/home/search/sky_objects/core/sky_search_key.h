#pragma once

#include <string>
#include <string_view>

namespace orvane::home {

// The form in which sky-object names and queries are compared: the text in
// upper case, with every character that is not a letter or a number removed,
// and with the zeros dropped that follow a leading "NGC", "IC" or "M" and come
// before a digit ("ngc 0224" gives "NGC224", "m 031" gives "M31"). Chinese
// text keeps its characters; there is no width or accent folding.
std::string skySearchKey(std::string_view text);

// `text` in upper case, code point by code point ("ß" becomes "SS").
std::string upperCaseText(std::string_view text);

}  // namespace orvane::home
