#pragma once

#include <string_view>

namespace orvane::home {

// Whether the tool of the catalogue with `toolId` is offered to the user: the
// horizon Sun and Moon tool ("horizon_bodies", exact) only to a signed-in
// staff user; every other tool, to everybody.
bool isToolVisible(std::string_view toolId);

}  // namespace orvane::home
