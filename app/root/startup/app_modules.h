#pragma once

namespace orvane::root {

// Registers the areas that register themselves, in level order, then the
// edges between areas that may not include each other, which the root keeps
// (one file each, <provider>_to_<consumer>.cpp).
void registerAppModules();

}  // namespace orvane::root
