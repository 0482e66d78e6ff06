#pragma once

namespace orvane::testing {

// Makes DejaVu Sans (fonts-dejavu-core) the application font at 14 px, so that
// text measurement and rendered images in tests do not depend on the fonts the
// machine has. Throws when the font files are missing.
void useFixedTestFont();

}  // namespace orvane::testing
