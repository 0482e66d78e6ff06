#pragma once

#include <string>
#include <string_view>

namespace orvane::base {

// The last component of a path (after its last "/" or "\") without its last
// extension. A name whose only dot is its first character (".ruv") is kept
// whole, as file systems take such a name for the stem itself.
std::string fileStemOf(std::string_view path);

}  // namespace orvane::base
