/*
 * Checks the status record that camera code passes around, and the names written for links and
 * link states. The status cases build on one another's ideas: first what an empty record holds,
 * then that a change to a field makes two records unequal, then how copyWith derives a new record
 * from an old one. Throughout, a value that is absent must stay distinct from one that is present
 * but zero or false.
 */
#include <gtest/gtest.h>

#include <limits>

#include "camera/core/camera_link.h"
#include "camera/core/camera_status.h"

namespace orvane::camera {
namespace {

TEST(CameraStatus, TheEmptyStatusHasNothingButItsDefaults) {
  const CameraStatus& empty = kEmptyCameraStatus;
  // For an optional such as iso the question is whether it holds a value, so a stored 0 would fail
  // here too.
  EXPECT_FALSE(empty.iso || empty.aperture || empty.shutter || empty.exposureCompensation || empty.batteryLevel);
  EXPECT_FALSE(empty.movieRecording);
  EXPECT_EQ(empty.writable, CameraStatusWritable{});
  EXPECT_FALSE(empty.writable.aperture || empty.writable.iso || empty.writable.shutter);
  EXPECT_FALSE(empty.focusMode || empty.focusModeWritable || empty.exposureProgram || empty.exposureProgramWritable);
  EXPECT_FALSE(empty.focusArea || empty.focusAreaWritable || empty.focusDistance || empty.magnification);
  EXPECT_FALSE(empty.magnifierAvailable || empty.magnifierX || empty.magnifierY || empty.focusPosition ||
               empty.autoIso);
  EXPECT_TRUE(empty.isoChoices.empty() && empty.apertureChoices.empty() && empty.shutterChoices.empty());
  EXPECT_EQ(empty, CameraStatus{});
}

TEST(CameraStatus, EqualityLooksAtEveryFieldAndTheOrderOfTheLists) {
  CameraStatus base;
  base.iso = 400;
  base.isoChoices = {100, 200, 400};
  // Infinity equals itself, so this field can be compared directly; a NaN here would make a record
  // unequal even to its own copy.
  base.focusDistance = std::numeric_limits<double>::infinity();
  CameraStatus same = base;
  EXPECT_EQ(base, same) << "two records of the same report are equal, infinity included";

  CameraStatus reordered = base;
  // The same three values in another order count as a different status.
  reordered.isoChoices = {200, 100, 400};
  EXPECT_NE(base, reordered);

  // One change per field that takes part in the comparison.
  const std::vector<std::pair<const char*, void (*)(CameraStatus&)>> changes = {
      {"iso none", [](CameraStatus& s) { s.iso.reset(); }},
      {"aperture", [](CameraStatus& s) { s.aperture = 800; }},
      {"shutter", [](CameraStatus& s) { s.shutter = 0x10019; }},
      {"exposureCompensation", [](CameraStatus& s) { s.exposureCompensation = 0; }},
      {"batteryLevel", [](CameraStatus& s) { s.batteryLevel = 50; }},
      {"movieRecording", [](CameraStatus& s) { s.movieRecording = true; }},
      {"writable.aperture false", [](CameraStatus& s) { s.writable.aperture = false; }},
      {"writable.iso", [](CameraStatus& s) { s.writable.iso = true; }},
      {"writable.shutter", [](CameraStatus& s) { s.writable.shutter = true; }},
      {"focusMode", [](CameraStatus& s) { s.focusMode = 1; }},
      {"focusModeWritable", [](CameraStatus& s) { s.focusModeWritable = false; }},
      {"exposureProgram", [](CameraStatus& s) { s.exposureProgram = 3; }},
      {"exposureProgramWritable", [](CameraStatus& s) { s.exposureProgramWritable = true; }},
      {"focusArea", [](CameraStatus& s) { s.focusArea = 1; }},
      {"focusAreaWritable", [](CameraStatus& s) { s.focusAreaWritable = true; }},
      {"focusDistance", [](CameraStatus& s) { s.focusDistance = 8000.0; }},
      {"magnification", [](CameraStatus& s) { s.magnification = 0; }},
      {"magnifierAvailable", [](CameraStatus& s) { s.magnifierAvailable = false; }},
      {"magnifierX", [](CameraStatus& s) { s.magnifierX = 10; }},
      {"magnifierY", [](CameraStatus& s) { s.magnifierY = 10; }},
      {"focusPosition", [](CameraStatus& s) { s.focusPosition = 50; }},
      {"autoIso", [](CameraStatus& s) { s.autoIso = false; }},
      {"isoChoices shorter", [](CameraStatus& s) { s.isoChoices.pop_back(); }},
      {"apertureChoices", [](CameraStatus& s) { s.apertureChoices = {800}; }},
      {"shutterChoices", [](CameraStatus& s) { s.shutterChoices = {1}; }},
  };
  // Each row starts from a new copy of base, so exactly one change is compared at a time. Rows
  // that set 0 or false, such as exposureCompensation and focusModeWritable, prove that these
  // differ from an unset field. A field added to the status is not covered until it gets a row
  // here.
  for (const auto& [what, change] : changes) {
    CameraStatus changed = base;
    change(changed);
    EXPECT_NE(base, changed) << what;
  }
}

TEST(CameraStatus, CopyWithReplacesOnlyWhatIsGivenAndNeverClears) {
  CameraStatus base;
  base.iso = 400;
  base.aperture = 800;
  base.shutter = 0x200FA;
  base.focusArea = 1;
  base.focusDistance = 8000;
  // A present zero, which the empty copyWith below must keep as it is.
  base.magnification = 0;
  base.magnifierAvailable = true;
  base.batteryLevel = 87;

  EXPECT_EQ(base.copyWith({}), base) << "nothing given keeps every field";

  // The designated names must follow the order in which the argument type declares its fields, or
  // this does not compile.
  const CameraStatus changed = base.copyWith({.iso = 800,
                                              .aperture = 560,
                                              .shutter = 0x10019,
                                              .movieRecording = true,
                                              .focusArea = 2,
                                              .focusDistance = std::numeric_limits<double>::infinity(),
                                              .magnification = 50,
                                              .magnifierAvailable = false});
  EXPECT_EQ(changed.iso, 800);
  EXPECT_EQ(changed.aperture, 560);
  EXPECT_EQ(changed.shutter, 0x10019);
  EXPECT_TRUE(changed.movieRecording);
  EXPECT_EQ(changed.focusArea, 2);
  EXPECT_EQ(changed.focusDistance, std::numeric_limits<double>::infinity());
  EXPECT_EQ(changed.magnification, 50);
  // A given false replaces the earlier true: copyWith asks whether a value was given, not whether
  // it is true.
  EXPECT_EQ(changed.magnifierAvailable, false);
  // Battery level is carried over from base, where it was set to 87.
  EXPECT_EQ(changed.batteryLevel, 87) << "a field copyWith does not take stays";

  // Recording was switched on in the copy above, so this shows that it can be switched off again
  // by the same route.
  EXPECT_TRUE(changed.copyWith({.movieRecording = false}).movieRecording == false);
  // An empty optional means "not given" to copyWith, so it cannot erase a reading. Code that must
  // clear a field has to assign to it directly, as the "iso none" row above does with reset().
  EXPECT_EQ(changed.copyWith({.iso = std::nullopt}).iso, 800) << "none keeps the old value";
}

// The names match the enumerators letter for letter, in lower case, so renaming an enumerator must
// not silently change the text.
TEST(CameraLinkNames, MembersAreWrittenByName) {
  EXPECT_EQ(cameraLinkMemberName(CameraLink::usb), "usb");
  EXPECT_EQ(cameraLinkMemberName(CameraLink::wifi), "wifi");
  EXPECT_EQ(cameraLinkMemberName(CameraLink::ble), "ble");
  EXPECT_EQ(cameraLinkStateMemberName(CameraLinkState::disconnected), "disconnected");
  EXPECT_EQ(cameraLinkStateMemberName(CameraLinkState::connecting), "connecting");
  EXPECT_EQ(cameraLinkStateMemberName(CameraLinkState::connected), "connected");
}

}  // namespace
}  // namespace orvane::camera
