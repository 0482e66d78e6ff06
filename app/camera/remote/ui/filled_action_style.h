#pragma once

class QPushButton;

namespace orvane::camera {

// The look of a camera page's main action: 44 px high, filled in the accent
// with its ink, rounded by 14 px, semi-bold; the accent border colour while
// disabled. Reads the button's theme when called.
void applyFilledActionStyle(QPushButton& button);

}  // namespace orvane::camera
