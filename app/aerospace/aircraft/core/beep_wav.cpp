/*
 * Synthesises a row of sine beeps as 16-bit samples, then wraps them in a 44-byte WAV header. The
 * samples come first because the header holds their size in bytes.
 */
#include "aerospace/aircraft/core/beep_wav.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace orvane::aerospace {

namespace {

constexpr int kRampSamples = 221;  // 5 ms at 44.1 kHz (220.5 rounded half away from zero)
constexpr int kGapSamples = 3969;  // 0.09 s
constexpr double kPeak = 0.7;

void putTag(std::vector<std::uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xff));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Lowest byte first, the byte order RIFF requires on whatever machine this runs.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xff));
}

}  // namespace

std::vector<std::uint8_t> generateBeepWav(int count, double frequencyHz, double toneSeconds) {
  // A duration that is not a number or not positive makes tones of no samples.
  const double wanted = std::isfinite(toneSeconds) ? std::round(toneSeconds * kBeepSampleRate) : 0.0;
  // Caps a tone at 60 s, or 2,646,000 samples. The default 0.12 s gives 5,292.
  const long long n = static_cast<long long>(std::clamp(wanted, 0.0, 60.0 * kBeepSampleRate));
  const int tones = std::max(count, 0);
  std::vector<std::int16_t> samples;
  samples.reserve(static_cast<std::size_t>(tones * (n + kGapSamples)));
  for (int tone = 0; tone < tones; ++tone) {
    for (long long l = 0; l < n; ++l) {
      double envelope = l < kRampSamples ? kPeak * static_cast<double>(l) / kRampSamples : kPeak;
      // The fade-out multiplies the fade-in, so a tone shorter than two ramps stays below the
      // peak. The last sample is scaled by 1/221, which avoids a click.
      if (l > n - kRampSamples) envelope *= static_cast<double>(n - l) / kRampSamples;
      const double value =
          std::round(std::sin(2 * std::numbers::pi * static_cast<double>(l) * frequencyHz / kBeepSampleRate) *
                     32767 * envelope);
      // A frequency that is not finite makes the sine NaN; it becomes silence, since casting NaN
      // to an integer is undefined.
      samples.push_back(static_cast<std::int16_t>(std::clamp(std::isnan(value) ? 0.0 : value, -32768.0, 32767.0)));
    }
    // Silence goes only between tones: two default beeps take 2 * 5,292 + 3,969 = 14,553 samples,
    // or 29,106 data bytes.
    if (tone + 1 < tones) samples.insert(samples.end(), kGapSamples, 0);
  }

  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kBeepSampleRate);
  put32(out, kBeepSampleRate * 2);  // byte rate
  put16(out, 2);                    // block align
  put16(out, 16);                   // bits per sample
  putTag(out, "data");
  put32(out, dataBytes);
  for (const std::int16_t sample : samples) put16(out, static_cast<std::uint16_t>(sample));
  return out;
}

}  // namespace orvane::aerospace
