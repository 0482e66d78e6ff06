/*
 * Checks the texts and choices of the ISO and exposure mode wheels. isoWheelLabel turns a maker's
 * code into text, and isoWheelTitle adds AUTO to the title when that text does not already say it.
 * exposureModeWheel reduces the offered codes to a short sorted list and picks the entry to show,
 * falling back when the camera offers nothing usable.
 */
#include "camera/remote/core/exposure_wheel_rules.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using B = CameraBrand;

TEST(ExposureWheelRulesTest, IsoReadsByTheMakersCodes) {
  // The same code can differ by make: 0x10000064 is 100 for Sony, since its low 24 bits are 0x64,
  // but the full number for Nikon. For Canon, 0x50 is eight codes past 0x48, one stop up, so ISO
  // 200.
  const struct {
    B brand;
    std::int64_t code;
    const char* text;
  } cases[] = {
      {B::nikon, 0xFFFFFFFF, "AUTO"},
      {B::nikon, 6400, "6400"},
      {B::nikon, 0x10000064, "268435556"},  // Nikon reads the raw code, Sony's 0x10 flag is not its own
      {B::sony, 0xFFFFFF, "AUTO"},
      {B::sony, 0xFFFFFFFF, "AUTO"},
      {B::sony, 0x10000064, "100"},  // the high byte 0x10 keeps the low 24 bits
      {B::sony, 3200, "3200"},
      {B::canon, 0x48, "100"},  // eight codes a stop from 0x48 = ISO 100
      {B::canon, 0x50, "200"},
      {B::canon, 0, "AUTO"},
      {B::fuji, 800, "800"},
      {B::fuji, 0xFFFFFFFF, "AUTO"},  // negative as a signed 32-bit number
      {B::panasonic, 0xFFFFFFFE, "AUTO"},
      {B::olympus, 200, "200"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isoWheelLabel(c.brand, c.code), c.text) << cameraBrandMemberName(c.brand) << " " << c.code;
  }
}

TEST(ExposureWheelRulesTest, TheIsoTitleSaysAutoOnce) {
  // With the flag false the title stays bare, whatever the value text is.
  EXPECT_EQ(isoWheelTitle("ISO", false, "AUTO"), "ISO");
  EXPECT_EQ(isoWheelTitle("ISO", false, std::nullopt), "ISO");
  EXPECT_EQ(isoWheelTitle("ISO", true, "AUTO"), "ISO");
  EXPECT_EQ(isoWheelTitle("ISO", true, "800"), "ISO · AUTO");
  EXPECT_EQ(isoWheelTitle("ISO", true, std::nullopt), "ISO · AUTO");
}

TEST(ExposureWheelRulesTest, TheExposureModeWheelKeepsTheFourProgramsOfEachMake) {
  // Duplicates merge and the result is sorted: Sony's 0x10002 and 0x20002 leave a single 2, and
  // 0x8050 is left out. Sony's 0x10004 counts as 4, but Canon's 0x10001 is dropped instead of
  // becoming 1. Canon also allows 0. When the current mode is missing or not offered, the first
  // option is shown, so the wheel has a valid position.
  const struct {
    const char* name;
    B brand;
    std::vector<std::int64_t> choices;
    std::optional<std::int64_t> current;
    std::vector<std::int64_t> options;
    std::int64_t shown;
  } cases[] = {
      {"Sony without a list", B::sony, {}, std::nullopt, {1, 2, 3, 4}, 1},
      {"Sony wide codes", B::sony, {0x10004, 0x10002, 0x8050, 0x10001, 0x20002}, 0x10004, {1, 2, 4}, 4},
      {"current not offered", B::sony, {2, 3}, 1, {2, 3}, 2},
      {"nothing usable", B::nikon, {0, 5, 0x8010}, 0x8010, {1, 2, 3, 4}, 1},
      {"Canon without a list", B::canon, {}, std::nullopt, {1, 2, 3, 4}, 1},
      {"Canon keeps 0 to 4", B::canon, {4, 0, 3, 7, 0x10001, 3}, 3, {0, 3, 4}, 3},
      {"Canon without a mode", B::canon, {2, 1}, std::nullopt, {1, 2}, 1},
      {"Canon bulb not offered", B::canon, {0, 1}, 4, {0, 1}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ExposureModeWheel wheel = exposureModeWheel(c.brand, c.choices, c.current);
    EXPECT_EQ(wheel.options, c.options);
    EXPECT_EQ(wheel.current, c.shown);
  }
}

}  // namespace
}  // namespace orvane::camera
