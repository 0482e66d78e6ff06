#pragma once

namespace orvane::root {

// Gives the sky cards the Moon's crescent visibility and the texts of their
// event rows. There is no live sky page and no eclipse shadow on the Moon in
// this build, so those two services stay empty.
void installSkyCardPorts();

}  // namespace orvane::root
