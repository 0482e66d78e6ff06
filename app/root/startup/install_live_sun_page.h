#pragma once

namespace orvane::root {

// Opens the "Diru Sun" page from its tool card ("live_sun").
void installLiveSunPage();

}  // namespace orvane::root
