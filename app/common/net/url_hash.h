#pragma once

#include <string>
#include <string_view>

namespace orvane::common::inline net {

// The 32-bit FNV-1a hash of a UTF-8 URL's UTF-16 code units, in lower-case hex
// without leading zeros ("abc" gives "1a47e90b"). The caches that keep one
// file per URL name their files with it; the names must stay stable across
// releases, since the files outlive the process.
std::string urlHashHex(std::string_view url);

}  // namespace orvane::common::net
