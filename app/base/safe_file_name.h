#pragma once

#include <cstddef>
#include <string_view>

namespace orvane::base {

// The longest name a single file may take here, in UTF-16 units.
inline constexpr std::size_t kMaxFileNameUnits = 180;

// Whether `name` (UTF-8) is usable as one file name as it stands: not empty,
// not "." or "..", at most 180 UTF-16 units, no "/", "\" or ":", and no
// character below 32 or equal to 127. Names from documents and synced data
// are checked with it before they touch the disk.
bool isSafeFileName(std::string_view name);

}  // namespace orvane::base
