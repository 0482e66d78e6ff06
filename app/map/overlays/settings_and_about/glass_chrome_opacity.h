#pragma once

#include <qcoro/qcorotask.h>

#include <string>

namespace orvane::map {

// The preference the glass fill opacity is stored under (0.35..0.95).
inline constexpr const char* kGlassChromeOpacityKey = "viviz_glass_chrome_opacity";

// Sets the glass fill opacity (clamped to 0.35..0.95, 0.72 when not finite;
// listeners told only on a change) and, with `save`, stores the kept value.
// A store that cannot be written is logged ("Glass appearance preferences
// unavailable: ..."); the opacity in memory stays set.
QCoro::Task<> setGlassChromeOpacity(double opacity, bool save = true);

// The card shows transparency: (1 - opacity) x 100, clamped to 5..65.
int glassTransparencyPercent(double opacity);

// The locale's percent text of `percent` ("28 %", "28%", "%28").
std::string glassPercentText(const std::string& localeName, int percent);

}  // namespace orvane::map
