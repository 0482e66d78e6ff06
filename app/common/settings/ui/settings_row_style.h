#pragma once

class QLabel;
class QSlider;

namespace orvane::common::inline settings {

// The settings rows' text: 1.15 x the base size, in the text colour, or in
// the accent colour at weight 600 for a value.
void styleRowLabel(QLabel* label, bool value);
// A slider in the accent colour on the theme's off-track colour.
void styleSlider(QSlider* slider);

}  // namespace orvane::common::settings
