#include "camera/remote/focus_choices.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(FocusChoices, ModeListLabelsInOrderAndBrandsDiffer) {
  std::vector<std::string> labels;
  for (std::uint32_t value : kFocusModeChoices) labels.push_back(focusModeLabel(CameraBrand::sony, value));
  EXPECT_EQ(labels, (std::vector<std::string>{"AF-S", "AF-A", "AF-C", "DMF", "MF"}));
  EXPECT_EQ(focusModeLabel(CameraBrand::nikon, 2), "AF");
  EXPECT_EQ(focusModeLabel(CameraBrand::canon, 1), "SERVO");
  EXPECT_EQ(focusModeLabel(CameraBrand::canon, 0x8004), "0x8004") << "Canon has no PTP extensions";
  EXPECT_EQ(focusModeLabel(CameraBrand::sony, 0xABCD), "0xabcd");
}

TEST(FocusChoices, AreaListLabelsInOrderAndUnknownInUpperHex) {
  std::vector<std::string> labels;
  for (std::uint32_t value : kFocusAreaChoices) labels.push_back(focusAreaLabel(value));
  EXPECT_EQ(labels, (std::vector<std::string>{"Wide", "Zone", "Center", "Spot S", "Spot M", "Spot L", "Expand Spot",
                                              "Track: Wide", "Track: Center"}));
  EXPECT_EQ(focusAreaLabel(4611), "Track: Custom 3");
  EXPECT_EQ(focusAreaLabel(0xABC), "0xABC");
}

}  // namespace
}  // namespace orvane::camera
