/*
 * Checks the names shown for exposure programs and focus modes, which depend on both the raw value
 * and the brand. Canon has its own numbering and the other brands share one, except for a single
 * focus value. A value with no name comes back as lowercase hex.
 */
#include "camera/remote/camera_mode_names.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvane::camera {
namespace {

constexpr CameraBrand kAllBrands[] = {CameraBrand::sony,  CameraBrand::nikon,     CameraBrand::canon,
                                      CameraBrand::fuji,  CameraBrand::panasonic, CameraBrand::olympus};

TEST(CameraModeNames, ExposurePrograms) {
  struct Row {
    std::int64_t value;
    const char* canon;
    const char* others;
  };
  // The same number can mean different programs: 3 is "M" on Canon but "A" elsewhere. 0x10002 is
  // named like 2 outside Canon, while Canon shows it as hex.
  const Row table[] = {{0, "P", "0x0"},     {1, "Tv", "M"},     {2, "Av", "P"},       {3, "M", "A"},
                       {4, "B", "S"},       {5, "0x5", "0x5"},  {0x10002, "0x10002", "P"},
                       {0x8001, "0x8001", "0x8001"}};
  for (const Row& row : table) {
    for (CameraBrand brand : kAllBrands) {
      EXPECT_EQ(exposureModeName(brand, row.value), brand == CameraBrand::canon ? row.canon : row.others)
          << static_cast<int>(brand) << " " << row.value;
    }
  }
}

TEST(CameraModeNames, FocusModes) {
  const std::pair<std::int64_t, const char*> canon[] = {{0, "1-SHOT"}, {1, "SERVO"}, {2, "AI-F"}, {3, "MF"},
                                                        {4, "0x4"},    {0x8001, "0x8001"}};
  for (const auto& [value, name] : canon) EXPECT_EQ(focusModeName(CameraBrand::canon, value), name) << value;
  const std::pair<std::int64_t, const char*> others[] = {
      {1, "MF"},        {0x8001, "AF-S"}, {0x8010, "AF-S"}, {0x8002, "AF-C"}, {0x8004, "AF-C"},
      {0x8011, "AF-C"}, {0x8005, "AF-A"}, {0x8012, "AF-A"}, {0x8006, "DMF"},  {0x8013, "AF-F"},
      {0, "0x0"},       {3, "0x3"},       {0x8003, "0x8003"}, {0x8014, "0x8014"}};
  for (CameraBrand brand : kAllBrands) {
    // Canon reads these numbers differently, for example 1 is "SERVO" there and "MF" here.
    if (brand == CameraBrand::canon) continue;
    for (const auto& [value, name] : others) EXPECT_EQ(focusModeName(brand, value), name) << value;
    // 2 is kept out of the shared table because Nikon names it differently from the rest.
    EXPECT_EQ(focusModeName(brand, 2), brand == CameraBrand::nikon ? "AF" : "AF-S");
  }
}

}  // namespace
}  // namespace orvane::camera
