/*
 * Checks the arithmetic that packs a bracket's shot count and exposure step into a make's drive
 * value, reads both back, and estimates how long the bracket takes. Encoding starts from the drive
 * value the body holds at present, which must already belong to a mode that can bracket; that mode
 * carries over into the result. Expected values come from the two bit-packing helpers or from
 * literals, so the layout is pinned apart from the code under test. A make, mode, shot count or
 * step that cannot be encoded gives std::nullopt.
 */
#include "camera/remote/core/bracket_drive_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace orvane::camera {
namespace {

using B = CameraBrand;

// A Sony continuous-bracket drive value from its fields.
constexpr std::int64_t sonyBracket(std::int64_t keep, std::int64_t shots, std::int64_t code) {
  // The shot count has four bits before it would run into keep. sonyBracket(8, 5, 0x11) is 0x40000
  // | 0x8000 | 0x500 | 0x11 = 0x48511.
  return (4 << 16) | (keep << 12) | (shots << 8) | code;
}

// A Nikon drive value from its fields.
constexpr std::int64_t nikonDrive(std::int64_t mode, std::int64_t shots, bool bracket, std::int64_t code) {
  // The operands must be 64 bits wide: mode 32784 shifted by 17 is 0x100200000, past 32 bits.
  // nikonDrive(2, 5, true, 6) is 0x40000 | 0xA00 | 0x100 | 6 = 0x40B06.
  return (mode << 17) | (shots << 9) | (bracket ? 0x100 : 0) | code;
}

TEST(BracketDriveValues, EveryStepRowEncodesAndDecodesBack) {
  const struct {
    B brand;
    double ev;
    std::int64_t code;
  } rows[] = {
      {B::sony, 0.3, 0x37}, {B::sony, 0.5, 0x57}, {B::sony, 0.7, 0x77}, {B::sony, 1.0, 0x11}, {B::sony, 1.3, 0x41},
      {B::sony, 1.5, 0x61}, {B::sony, 1.7, 0x81}, {B::sony, 2.0, 0x21}, {B::sony, 2.3, 0x51}, {B::sony, 2.5, 0x71},
      {B::sony, 2.7, 0x91}, {B::sony, 3.0, 0x31}, {B::nikon, 0.3, 2},   {B::nikon, 0.7, 4},   {B::nikon, 1.0, 6},
      {B::nikon, 1.3, 8},   {B::nikon, 2.0, 12},  {B::nikon, 3.0, 18},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ev);
    // The present value holds 3 shots while 5 are asked for, so the old count has to be cleared
    // first: merely OR-ing 5 onto 3 would leave 7.
    const std::int64_t present = row.brand == B::sony ? sonyBracket(0, 3, 0x37) : nikonDrive(2, 3, true, 2);
    const std::int64_t expected = row.brand == B::sony ? sonyBracket(0, 5, row.code) : nikonDrive(2, 5, true, row.code);
    EXPECT_EQ(bracketDriveValue(row.brand, 5, present, row.ev), expected);
    // A step read as 0.33 or 0.67 still matches within 0.01 EV.
    EXPECT_EQ(bracketDriveValue(row.brand, 5, present, row.ev + 0.009), expected);
    // Rows of one make lie at least 0.2 EV apart, so a step 0.011 off its own row cannot land on a
    // neighbour.
    EXPECT_EQ(bracketDriveValue(row.brand, 5, present, row.ev + 0.011), std::nullopt);
    EXPECT_EQ(decodeBracketDrive(row.brand, expected), (BracketDescription{5, row.ev}));
  }
}

TEST(BracketDriveValues, DriveValuesFromThePresentOne) {
  const struct {
    const char* what;
    B brand;
    int shots;
    std::optional<std::int64_t> present;
    double step;
    std::optional<std::int64_t> value;
  } cases[] = {
      {"Sony 3 x 0.3 retuned to 5 x 1.0, bits 12-15 kept", B::sony, 5, 0x48337, 1.0, 0x48511},
      {"Sony step in no row", B::sony, 5, 0x48337, 0.4, std::nullopt},
      {"Sony on single drive", B::sony, 5, 1, 1.0, std::nullopt},
      {"Sony on a bracket other than continuous", B::sony, 5, 0x58337, 1.0, std::nullopt},
      {"Sony drive unknown", B::sony, 5, std::nullopt, 1.0, std::nullopt},
      {"Sony 9 shots", B::sony, 9, 0x40337, 2.0, 0x40921},
      {"Sony 4 shots", B::sony, 4, 0x40337, 2.0, std::nullopt},
      {"Sony 2 shots", B::sony, 2, 0x40337, 2.0, 0x40221},
      {"Nikon mode 32784", B::nikon, 5, 0x100200000, 2.0, 0x100200B0C},
      {"Nikon mode 32792 with old bracket bits cleared", B::nikon, 7, nikonDrive(32792, 3, true, 2), 1.0,
       nikonDrive(32792, 7, true, 6)},
      {"Nikon 255 shots", B::nikon, 255, nikonDrive(2, 0, false, 0), 1.0, nikonDrive(2, 255, true, 6)},
      {"Nikon 256 shots", B::nikon, 256, nikonDrive(2, 0, false, 0), 1.0, std::nullopt},
      {"Nikon 0 shots", B::nikon, 0, nikonDrive(2, 0, false, 0), 1.0, std::nullopt},
      {"Nikon single drive", B::nikon, 3, 0x20000, 1.0, std::nullopt},
      {"Nikon half stop", B::nikon, 3, nikonDrive(2, 3, true, 6), 0.5, std::nullopt},
      {"Canon", B::canon, 3, 0x40337, 1.0, std::nullopt},
      {"Fujifilm", B::fuji, 3, nikonDrive(2, 3, true, 6), 1.0, std::nullopt},
  };
  // The Nikon limit of 255 shots is the width of its field: 256 << 9 is 0x20000, which would spill
  // into bit 17 and turn mode 2 into mode 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bracketDriveValue(c.brand, c.shots, c.present, c.step), c.value);
  }
}

// An unknown step code still yields the shot count, with the step left empty; a wrong mode or shot
// count rejects the whole value.
TEST(BracketDriveValues, DecodesOnlyBracketDriveValues) {
  const struct {
    const char* what;
    B brand;
    std::int64_t drive;
    std::optional<BracketDescription> description;
  } cases[] = {
      {"Nikon 3 shots code 6", B::nikon, nikonDrive(2, 3, true, 6), BracketDescription{3, 1.0}},
      {"Nikon unknown step code", B::nikon, nikonDrive(2, 3, true, 5), BracketDescription{3, std::nullopt}},
      {"Nikon bracket bit clear", B::nikon, nikonDrive(2, 3, false, 6), std::nullopt},
      {"Nikon no shots", B::nikon, nikonDrive(2, 0, true, 6), std::nullopt},
      {"Sony 3 x 0.3", B::sony, 0x48337, BracketDescription{3, 0.3}},
      {"Sony unknown step code", B::sony, 0x40312, BracketDescription{3, std::nullopt}},
      {"Sony 4 shots", B::sony, 0x40437, std::nullopt},
      {"Sony single", B::sony, 1, std::nullopt},
      {"Sony other bracket family", B::sony, 0x50337, std::nullopt},
      {"Canon", B::canon, 0x48337, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeBracketDrive(c.brand, c.drive), c.description);
  }
}

// Each frame lasts centre * 2^(k * step), with k running equally far to both sides of 0. Five
// frames around 1 s at 1 EV give 0.25 + 0.5 + 1 + 2 + 4 = 7.75 s. A step of 0.3 is used as exactly
// 0.3, so its longer frame is 2^0.3 = 1.231 s and not the 1.26 s of a true third of a stop.
TEST(BracketDriveValues, TimeEstimateSumsTheFramesAroundTheCentre) {
  const struct {
    int shots;
    double centre;
    double step;
    double seconds;
  } cases[] = {
      {3, 0.01, 1.0, 0.005 + 0.01 + 0.02},
      {2, 0.01, 1.0, 0.01},  // an even count sums one frame fewer
      {1, 0.5, 2.0, 0.5},
      {5, 1.0, 1.0, 0.25 + 0.5 + 1.0 + 2.0 + 4.0},
      {7, 1.0, 1.0, 0.125 + 0.25 + 0.5 + 1.0 + 2.0 + 4.0 + 8.0},
      {3, 2.0, 0.5, 2.0 / 1.4142135623730951 + 2.0 + 2.0 * 1.4142135623730951},
      {3, 1.0, 0.3, 0.8122523963562356 + 1.0 + 1.2311444133449163},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shots);
    EXPECT_NEAR(bracketTimeEstimateSeconds(c.shots, c.centre, c.step), c.seconds, 1e-12);
  }
}

}  // namespace
}  // namespace orvane::camera
