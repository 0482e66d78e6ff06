#pragma once

#include <string>
#include <string_view>

namespace orvane::map {

// The key under which a tile host's health is kept: the host of `uri` (the
// address itself when it has no scheme), lower-cased, split at every ".",
// empty labels dropped; more than two labels keep the last two, or the last
// three when those two are "com.cn", "gov.cn", "net.cn" or "org.cn". So the
// numbered and lettered sub-hosts of one tile service share one entry and the
// Chinese second-level registrations stay apart. Empty when there is no host.
std::string tileHostKey(std::string_view uri);

}  // namespace orvane::map
