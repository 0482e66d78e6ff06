#pragma once

#include <cstdint>
#include <memory>

namespace orvane::aerospace {

// A number that tells one shared object from every other for as long as the
// process runs: the same number while the object lives, a new one for a later
// object even at the address of a freed one. Window keys kept beyond an
// object's life use it where an address alone could name a newer object.
// UI loop only.
std::uint64_t corridorIdentityNumber(const std::shared_ptr<const void>& object);

}  // namespace orvane::aerospace
