#pragma once

#include <string>
#include <string_view>

namespace orvane::camera {

// The model key of a transport's model text: upper case, only A–Z and 0–9.
std::string sonyModelKey(std::string_view model);

// ILCE-1M2: no magnifier, drive mode never settable, zoom never available.
bool isIlce1M2Body(std::string_view key);
// ILCE-7M3, ILCE-7RM3 and ILCE-7RM3A read whole objects instead of thumbnails.
bool isIlce7M3FamilyBody(std::string_view key);
// ILCE-7RM3 and ILCE-7RM3A send no Sony_CapturedEvent (when no DeviceInfo says).
bool isIlce7RM3Body(std::string_view key);

}  // namespace orvane::camera
