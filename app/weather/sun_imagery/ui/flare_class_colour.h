#pragma once

#include <QColor>
#include <string_view>

namespace orvane::weather {

// The colour of a flare class, chosen by its first character upper-cased:
// X #FF4D4D, M #FF9F40, C #FFD23F, anything else (an empty class too) #8FB7FF.
QColor flareClassColour(std::string_view flareClass);

}  // namespace orvane::weather
