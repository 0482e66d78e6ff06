/*
 * Checks how a camera's answers about its setting codes are sorted and counted. An entry is either
 * described, and then perhaps settable, or refused. capabilitySweepSummary puts these counts, the
 * number of codes asked and the elapsed time into one sentence, and adds the stop reason when
 * there is one.
 */
#include "camera/report/core/capability_sweep.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(CapabilitySweep, EntriesCountAsDescribedSettableOrRefused) {
  // 1234999 microseconds prints as 1234ms, so the remainder is cut and not rounded. The 6 comes
  // from codesAsked, as only five entries are stored.
  CapabilitySweep sweep{.cameraLabel = "ILCE-7M4", .codesAsked = 6, .elapsed = std::chrono::microseconds(1234999)};
  sweep.entries[0x5001] = SweepEntry{.dataType = 0x0002, .writable = true, .currentValue = 3};
  sweep.entries[0x5003] = SweepEntry{.dataType = 0x4002, .writable = false, .currentValue = 1};
  sweep.entries[0x5005] = SweepEntry{.refusalCode = 0x200A};
  // Without a type or a refusal code it still counts as refused, which makes 3 with 0x5005 and
  // 0x500B.
  sweep.entries[0x5007] = SweepEntry{};  // a descriptor that did not decode
  // A descriptor with a type that the camera still refused is not described.
  sweep.entries[0x500B] = SweepEntry{.dataType = 0x0004, .writable = true, .refusalCode = 0x2019};
  EXPECT_TRUE(sweep.entries[0x5001].settable());
  EXPECT_TRUE(sweep.entries[0x5003].described());
  EXPECT_FALSE(sweep.entries[0x5003].settable());
  EXPECT_FALSE(sweep.entries[0x500B].described());
  EXPECT_FALSE(sweep.entries[0x500B].settable());
  EXPECT_EQ(capabilitySweepSummary(sweep), "2 described, 1 settable, 3 refused, of 6 asked in 1234ms");
  sweep.stopReason = "8 consecutive DeviceBusy — the body stopped answering after 6 codes";
  EXPECT_EQ(capabilitySweepSummary(sweep),
            "2 described, 1 settable, 3 refused, of 6 asked in 1234ms — stopped: 8 consecutive DeviceBusy — the body "
            "stopped answering after 6 codes");
  EXPECT_EQ(capabilitySweepSummary(CapabilitySweep{}), "0 described, 0 settable, 0 refused, of 0 asked in 0ms");
}

}  // namespace
}  // namespace orvane::camera
