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

// The orange tint of the Sun page's H-alpha frames, per channel: red (84,
// 139), green (95, 20), blue (218, 65) as (knee, level). Built once.
const ToneCurve& halphaRedCurve();
const ToneCurve& halphaGreenCurve();
const ToneCurve& halphaBlueCurve();

// Maps every pixel of RGBA bytes (8 bits per channel, R G B A order) through
// the three H-alpha curves in place; alpha is left alone, and a trailing part
// of a pixel is left as it is.
void tintHalphaPixels(std::span<std::uint8_t> rgba);

}  // namespace orvane::weather
