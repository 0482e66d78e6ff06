/*
 * Holds the yes-or-no rules and texts of the focus panel, each computed from its arguments alone.
 */
#include "camera/remote/core/focus_panel_rules.h"

#include <algorithm>
#include <cstdio>

#include "base/number_text.h"

namespace orvane::camera {

bool cameraSettingInteractive(bool writable, const std::vector<std::int64_t>& choices,
                              std::optional<std::int64_t> current) {
  // The check that a current value exists must stay ahead of the search, which dereferences it.
  return writable && choices.size() >= 2 && current &&
         std::find(choices.begin(), choices.end(), *current) != choices.end();
}

std::optional<std::string> magnifierLevelText(std::int64_t level) {
  if (level == 0) return std::nullopt;
  // Dividing as a double keeps the tenth: 55 reads 5.5×.
  return base::fixedTextTiesAway(static_cast<double>(level) / 10, 1) + "×";
}

bool focusStepperShown(CameraBrand brand, bool canStep, bool manualFocus) {
  if (!canStep) return false;
  return brand != CameraBrand::sony || manualFocus;
}

std::string focusJogLogLine(bool shown, bool canStep, bool manualFocus, std::optional<std::int64_t> focusMode) {
  std::string mode = "null";
  if (focusMode) {
    char hex[24];
    // The cast makes a negative mode print as its 64-bit pattern, at most 16 digits, which fits
    // the buffer with its terminator.
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(*focusMode));
    mode = hex;
  }
  return std::string("ridizu: focus jog ") + (shown ? "shown" : "hidden") +
         " — canStep=" + (canStep ? "true" : "false") + " manualFocus=" + (manualFocus ? "true" : "false") +
         " focusMode=" + (focusMode ? "0x" : "") + mode;
}

bool nikonManualFocusNoteShown(CameraBrand brand, bool canStep, bool manualFocus) {
  // Needs a body that cannot step, while the stepper needs one that can, so the two never show
  // together.
  return brand == CameraBrand::nikon && manualFocus && !canStep;
}

}  // namespace orvane::camera
