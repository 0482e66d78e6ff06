#pragma once

namespace orvane::root {

// Small start-up loads of the home screen's helpers: the stored height of the
// offline summary sheet, read once so the sheet opens at its last height.
void installSmallHelpers();

}  // namespace orvane::root
