/*
 * Reads the clips from generateBeepWav back byte by byte and checks them as mono 16-bit PCM at
 * 44100 samples a second. Small readers decode the little-endian numbers and four-letter tags of
 * the 44-byte header, and samplesOf decodes the sound after it. The tests then cover the header
 * and its sizes, the shape of a tone, and clip lengths for various counts and durations.
 */
#include "aerospace/aircraft/core/beep_wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::aerospace {
namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // The top byte is widened to unsigned before the shift, because a byte of 128 or more moved up
  // 24 bits would not fit a signed int.
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}
std::uint16_t read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
std::string tagAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return {bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 4)};
}
std::vector<std::int16_t> samplesOf(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int16_t> samples;
  // The sound starts after the 44-byte header. The cast brings back the sign, and the at + 1 bound
  // keeps a lone last byte from being read as half a sample.
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) samples.push_back(static_cast<std::int16_t>(read16(bytes, at)));
  return samples;
}

TEST(BeepWav, DoubleBeepHasThePcmHeaderAndItsSizes) {
  const auto wav = generateBeepWav(2, 1000);
  // Two tones of 5292 samples and a gap of 3969 make 14553 samples, or 29106 bytes; the header
  // brings that to 29150. The RIFF size leaves out its own first 8 bytes: 29142.
  ASSERT_EQ(wav.size(), 29150u);
  EXPECT_EQ(tagAt(wav, 0), "RIFF");
  EXPECT_EQ(read32(wav, 4), 29142u);
  EXPECT_EQ(tagAt(wav, 8), "WAVE");
  EXPECT_EQ(tagAt(wav, 12), "fmt ");
  EXPECT_EQ(read32(wav, 16), 16u);
  EXPECT_EQ(read16(wav, 20), 1u);  // PCM
  EXPECT_EQ(read16(wav, 22), 1u);  // mono
  EXPECT_EQ(read32(wav, 24), 44100u);
  EXPECT_EQ(read32(wav, 28), 88200u);
  EXPECT_EQ(read16(wav, 32), 2u);
  EXPECT_EQ(read16(wav, 34), 16u);
  EXPECT_EQ(tagAt(wav, 36), "data");
  EXPECT_EQ(read32(wav, 40), 29106u);
  EXPECT_EQ(samplesOf(wav).size(), 2u * 5292u + 3969u);
}

TEST(BeepWav, ToneSamplesRampAndPeakAtSevenTenths) {
  const auto samples = samplesOf(generateBeepWav(2, 1000));
  EXPECT_EQ(samples[0], 0);
  // At full loudness this sample would be near 3257, so 15 shows the ramp that avoids a click. The
  // tone holds 120 whole waves, so its end mirrors its start with the sign turned.
  EXPECT_EQ(samples[1], 15);
  EXPECT_EQ(samples[5291], -15);
  // 0.7 * 32767 is 22936.9, rounded to 22937.
  EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 22937);
  // The gap between the two tones is silent, and the second tone starts as the first.
  EXPECT_TRUE(std::all_of(samples.begin() + 5292, samples.begin() + 5292 + 3969, [](std::int16_t s) { return s == 0; }));
  EXPECT_EQ(samples[5292 + 3969 + 1], 15);
}

TEST(BeepWav, ClipLengthsFollowCountAndDuration) {
  struct Case {
    int count;
    double seconds;
    std::size_t samples;
  };
  // Samples are seconds times 44100, for example 0.05 s gives 2205. Gaps stand only between tones,
  // so three tones have two. A count or duration of zero or less gives a valid header with no
  // sound.
  const Case cases[] = {
      {1, kBeepToneSeconds, 5292},        // single
      {1, kLongBeepSeconds, 26460},       // long
      {3, 0.05, 3 * 2205 + 2 * 3969},     // three short tones with two gaps
      {0, kBeepToneSeconds, 0},           // nothing asked
      {-2, kBeepToneSeconds, 0},
      {1, -1.0, 0},
  };
  for (const Case& c : cases) {
    const auto wav = generateBeepWav(c.count, 1000, c.seconds);
    EXPECT_EQ(wav.size(), 44 + 2 * c.samples) << c.count << " x " << c.seconds;
    EXPECT_EQ(read32(wav, 40), 2 * c.samples);
    EXPECT_EQ(read32(wav, 4), 36 + 2 * c.samples);
  }
}

}  // namespace
}  // namespace orvane::aerospace
