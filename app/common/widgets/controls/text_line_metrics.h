#pragma once

class QWidget;

namespace orvane::common::inline widgets {

// The height in logical pixels of one line of body text at `fontSize`
// (logical pixels) in the theme's font of `context`, after the text scale
// above it: the laid-out sample "8Ag永" × 1.04. Views that must fit one line
// at the user's text size measure it instead of assuming a fixed height.
double textLineHeight(const QWidget* context, double fontSize);

}  // namespace orvane::common::widgets
