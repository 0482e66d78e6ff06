/*
 * Pins the stored form of the axis reversal setting: the number and name of its values, the strict
 * reading of a name, and the separate key for each tracking frame.
 */
#include "equipment/mount/core/mount_axis_reversal.h"

#include <gtest/gtest.h>

namespace orvane::equipment {
namespace {

TEST(MountAxisReversal, MembersAndTheirStoredNamesInOrder) {
  const std::pair<MountAxisReversal, const char*> table[] = {
      {MountAxisReversal::none, "none"},
      {MountAxisReversal::azimuth, "azimuth"},
      {MountAxisReversal::altitude, "altitude"},
      {MountAxisReversal::both, "both"},
  };
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const auto& [member, name] = table[i];
    SCOPED_TRACE(name);
    // The numbers run from none at 0 to both at 3, so reordering the members fails here even if
    // the names still match.
    EXPECT_EQ(static_cast<std::size_t>(member), i);
    EXPECT_EQ(mountAxisReversalName(member), name);
    EXPECT_EQ(mountAxisReversalFromName(name), member);
  }
}

TEST(MountAxisReversal, NamesMatchExactlyOnly) {
  // Other case, stray white space, a shortened name and an empty text each give no value; nothing
  // is trimmed or replaced by a default.
  for (const char* text : {"Both", "BOTH", " both", "both ", "", "alt", "altitude\n", "reversed"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(mountAxisReversalFromName(text));
  }
}

TEST(MountAxisReversal, OneKeyPerTrackingFrame) {
  EXPECT_EQ(mountAxisReversalKey(MountTrackFrame::altAz), "mount_axis_reversal");
  EXPECT_EQ(mountAxisReversalKey(MountTrackFrame::equatorial), "mount_axis_reversal_equatorial");
}

}  // namespace
}  // namespace orvane::equipment
