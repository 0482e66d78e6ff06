#pragma once

namespace orvane::root {

// The share sheet's way to the marker sheets' markers file.
void installShareSheet();

}  // namespace orvane::root
