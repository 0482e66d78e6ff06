#pragma once

#include <string>

namespace orvane::user_data {

// A new item id: 16 bytes from the system's secure random source in
// base64url without padding (22 characters of A-Z, a-z, 0-9, "-" and "_").
// The id also names the item on the server, so it must not collide across
// devices.
std::string newSyncId();

}  // namespace orvane::user_data
