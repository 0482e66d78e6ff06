#pragma once

#include <cstdint>
#include <vector>

namespace orvane::aerospace {

// The beep clips' sample rate: mono, 16-bit signed samples.
inline constexpr int kBeepSampleRate = 44100;
// Length of one tone when none is asked for, and of a long beep (seconds).
inline constexpr double kBeepToneSeconds = 0.12;
inline constexpr double kLongBeepSeconds = 0.6;

// A WAV file (RIFF, PCM, 44,100 Hz, mono, 16-bit little-endian) of `count`
// sine tones at `frequencyHz`, each `toneSeconds` long with a 221-sample fade
// in and out at 0.7 of full scale, separated by 0.09 s of silence. A count
// below 1 gives a file without samples.
std::vector<std::uint8_t> generateBeepWav(int count, double frequencyHz, double toneSeconds = kBeepToneSeconds);

}  // namespace orvane::aerospace
