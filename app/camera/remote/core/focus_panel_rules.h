#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

// Whether a camera setting is offered as a wheel: the body can write it,
// offers at least two choices and the current value is one of them.
bool cameraSettingInteractive(bool writable, const std::vector<std::int64_t>& choices,
                              std::optional<std::int64_t> current);

// The magnifier level's text: n tenths read n / 10 with one decimal and "×"
// (50 reads 5.0×); none for 0, which reads as the catalogue's "Off".
std::optional<std::string> magnifierLevelText(std::int64_t level);

// Whether the focus strip is shown: only when the body can step its focus,
// and for Sony only in manual focus.
bool focusStepperShown(CameraBrand brand, bool canStep, bool manualFocus);

// The log line of a change of that answer: "ridizu: focus jog shown — canStep=true
// manualFocus=false focusMode=0x8004" (focusMode=null without a mode).
std::string focusJogLogLine(bool shown, bool canStep, bool manualFocus, std::optional<std::int64_t> focusMode);

// Whether the Nikon note on MF focus moves is shown: a Nikon in manual focus
// that cannot step.
bool nikonManualFocusNoteShown(CameraBrand brand, bool canStep, bool manualFocus);

}  // namespace orvane::camera
