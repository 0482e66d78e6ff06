#pragma once

namespace orvane::root {

// Gives the sky cards the Moon's crescent visibility and the eclipse shadow
// on the Moon; the weather area words their event rows. There is no live sky
// page in this build, so that service stays empty.
void installSkyCardPorts();

}  // namespace orvane::root
