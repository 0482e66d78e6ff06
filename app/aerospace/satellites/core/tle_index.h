#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace orvane::aerospace {

// Element sets of a catalogue text by catalogue number, each as its name,
// line 1 and line 2 joined by line feeds. A later set with the same number
// replaces an earlier one. Throws TleFormatError (from the set reader, or
// when a catalogue field is not an integer) so that the caller keeps the data
// it had; std::out_of_range for a line shorter than the field. Runs in a
// background worker for a downloaded catalogue.
std::map<std::int64_t, std::string> indexTleByCatalogNumber(std::string_view text);

}  // namespace orvane::aerospace
