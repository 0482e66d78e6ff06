#pragma once

namespace orvane::viewfinder {

// The quarter turn of a device from its attitude (degrees), with hysteresis:
// the previous value while the pitch's magnitude exceeds 85 (lying flat);
// ±1 (the roll's sign) for a roll magnitude from 50 to 130; 0 at most 35 or
// at least 145; otherwise the previous value.
int quarterTurnFromAttitude(int previous, double pitch, double roll);

// The screen's width, height and the device's attitude as the viewfinder's
// layout reads them; `previousQuarterTurn` carries the hysteresis between calls.
struct LandscapeInputs {
  double width = 0;
  double height = 0;
  bool autoRotate = false;
  double pitch = 0;
  double roll = 0;
};

// True on a landscape screen (wider than high); on a portrait one only with
// auto-rotation on and the device turned a quarter. The new quarter turn is
// left in `quarterTurn` for the next call.
bool isLandscapeOrRotated(const LandscapeInputs& inputs, int& quarterTurn);

}  // namespace orvane::viewfinder
