/*
 * Writes reversal settings to the preference store and checks what the loader makes of them. The
 * altAz frame reads "mount_axis_reversal", while the equatorial frame reads that name with
 * "_equatorial" added and does not fall back to the other key. A load looks in the store again
 * each time, and text that is not exactly a known value gives none.
 */
#include "equipment/mount/mount_axis_reversal_setting.h"

#include <gtest/gtest.h>

#include "platform/core/preferences.h"

namespace orvane::equipment {
namespace {

platform::Preferences& prefs() { return platform::Preferences::instance(); }

TEST(LoadMountAxisReversal, EachFrameReadsItsOwnKey) {
  prefs().setString("mount_axis_reversal", "altitude");
  EXPECT_EQ(loadMountAxisReversal(MountTrackFrame::equatorial), MountAxisReversal::none);
  EXPECT_EQ(loadMountAxisReversal(MountTrackFrame::altAz), MountAxisReversal::altitude);
  EXPECT_EQ(loadMountAxisReversal(), MountAxisReversal::altitude) << "altAz is the default frame";

  prefs().setString("mount_axis_reversal_equatorial", "both");
  EXPECT_EQ(loadMountAxisReversal(MountTrackFrame::equatorial), MountAxisReversal::both);
  EXPECT_EQ(loadMountAxisReversal(MountTrackFrame::altAz), MountAxisReversal::altitude);
}

TEST(LoadMountAxisReversal, ReadsTheStoreAgainAtEachCall) {
  EXPECT_EQ(loadMountAxisReversal(), MountAxisReversal::none) << "nothing stored";
  prefs().setString("mount_axis_reversal", "azimuth");
  EXPECT_EQ(loadMountAxisReversal(), MountAxisReversal::azimuth);
  prefs().remove("mount_axis_reversal");
  EXPECT_EQ(loadMountAxisReversal(), MountAxisReversal::none);
}

TEST(LoadMountAxisReversal, UnknownOrMistypedTextGivesNone) {
  // Matching is exact: "Both" differs from a valid value by case alone, and the next two by one
  // space, so the text is neither case-folded nor trimmed.
  for (const char* text : {"Both", " both", "both ", "sideways"}) {
    SCOPED_TRACE(text);
    prefs().setString("mount_axis_reversal", text);
    EXPECT_EQ(loadMountAxisReversal(), MountAxisReversal::none);
  }
  // A value of another type is no text.
  prefs().setInt("mount_axis_reversal", 3);
  EXPECT_EQ(loadMountAxisReversal(), MountAxisReversal::none);
}

}  // namespace
}  // namespace orvane::equipment
