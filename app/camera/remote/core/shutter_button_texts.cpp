#include "camera/remote/core/shutter_button_texts.h"

#include <algorithm>

namespace orvane::camera {

std::string timedExposureText(std::int64_t elapsedMilliseconds) {
  const std::int64_t ms = std::max<std::int64_t>(elapsedMilliseconds, 0);
  if (ms < 60'000) {
    // Tenths rounded half up in whole numbers, so 59 950 ms reads 60.0.
    const std::int64_t tenths = (ms + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  }
  const std::int64_t seconds = ms / 1000;
  const std::int64_t rest = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string compactCountdownText(std::int64_t seconds, std::string_view localeName) {
  if (seconds < 100) return std::to_string(std::max<std::int64_t>(seconds, 0));
  const bool chinese = localeName.substr(0, 2) == "zh";
  const bool traditional =
      chinese && (localeName.find("Hant") != std::string_view::npos ||
                  localeName.find("TW") != std::string_view::npos || localeName.find("HK") != std::string_view::npos);
  const std::int64_t minutes = (seconds + 59) / 60;
  if (minutes <= 99) return std::to_string(minutes) + (chinese ? "分" : "m");
  const std::int64_t hours = (seconds + 3599) / 3600;
  return std::to_string(hours) + (traditional ? "時" : chinese ? "时" : "h");
}

}  // namespace orvane::camera
