#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orvane::weather {

// A tone curve: the output level of each input level of one colour channel.
using ToneCurve = std::array<std::uint8_t, 256>;

// Two straight lines, (0, 0) to (knee, level) and (knee, level) to (255, 255),
// each value rounded and clamped to 0..255; knee 0 maps 0 to `level`.
ToneCurve buildToneCurve(int knee, int level);

// One tint: a curve per colour channel.
struct ToneCurves {
  ToneCurve red;
  ToneCurve green;
  ToneCurve blue;
};

// The orange tint of the Sun page's H-alpha frames, per channel: red (84,
// 139), green (95, 20), blue (218, 65) as (knee, level). Built once.
const ToneCurve& halphaRedCurve();
const ToneCurve& halphaGreenCurve();
const ToneCurve& halphaBlueCurve();
const ToneCurves& halphaToneCurves();

// The viewfinder's own tint of its Sun image: red (88, 222), green (98, 122),
// blue (200, 54) as (knee, level). Built once.
const ToneCurves& viewfinderToneCurves();

// Maps every pixel of RGBA bytes (8 bits per channel, R G B A order) through
// the curves in place (the H-alpha curves when none are given); alpha is left
// alone, and a trailing part of a pixel is left as it is.
void tintHalphaPixels(std::span<std::uint8_t> rgba);
void tintHalphaPixels(std::span<std::uint8_t> rgba, const ToneCurves& curves);

}  // namespace orvane::weather
