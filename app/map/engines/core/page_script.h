#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orvane::map {

// One argument of a script call into a map page: null, a flag, a real, a
// whole number or a text.
using PageArgument = std::variant<std::monostate, bool, double, long long, std::string>;

// The Korea page's call form: `name(a,b,...)` with every argument as JSON (a
// text in double quotes with JSON escapes, reals in their shortest exact
// form with ".0" on whole values, whole numbers bare, null, true, false),
// joined by a bare comma. A non-finite real has no JSON form and goes as null.
std::string pageFunctionCall(std::string_view name, const std::vector<PageArgument>& arguments);

// A text as the Google page takes it: in single quotes, backslashes doubled,
// then single quotes escaped; line feeds and carriage returns written as \n
// and \r so that a text never breaks the script it stands in.
std::string googleQuoted(std::string_view text);

// The Google page's call form: `name(a, b, ...)` with texts through
// googleQuoted, reals in their shortest exact form (".0" on whole values),
// whole numbers bare, null, true and false, joined by a comma and a blank.
std::string googleCall(std::string_view name, const std::vector<PageArgument>& arguments);

// The zooms the pages accept: the Google page 0 to 21, the Korea page 6 to 19.
double googlePageZoom(double zoom);
double koreaPageZoom(double zoom);

// The two numbers of a page's projection answer: the text without its double
// quotes, split at commas into exactly two decimal numbers (blanks around
// each allowed). Anything else, non-finite numbers included, gives none.
std::optional<std::pair<double, double>> pointOfPageAnswer(std::string_view answer);

}  // namespace orvane::map
