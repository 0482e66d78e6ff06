#include "camera/remote/core/camera_report_file_name.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(CameraReportFileName, TheModelIsLowerCasedWithEachRunOfOtherCharactersOneHyphen) {
  struct Case {
    const char* model;
    const char* slug;
  };
  const Case cases[] = {
      {"ILCE-7M4", "ilce-7m4"},                    // letters, digits and one hyphen kept
      {"camera", "camera"},                        // no camera known
      {" EOS R5 / Mark II ", "-eos-r5-mark-ii-"},  // leading and trailing runs too
      {"Z 6_II", "z-6-ii"},
      {"α7 IV", "-7-iv"},  // a non-ASCII letter is one run, whatever its bytes
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(reportModelSlug(c.model), c.slug) << c.model;
}

TEST(CameraReportFileName, TheTimeLosesItsColonsAndTheModelFollows) {
  EXPECT_EQ(cameraReportFileNameFor("2025-03-01T18:04:05.123Z", "ILCE-7M4"),
            "camera-report-2025-03-01T18-04-05.123Z-ilce-7m4.txt");
  EXPECT_EQ(cameraReportFileNameFor("2025-03-01T18:04:05.123456Z", "camera"),
            "camera-report-2025-03-01T18-04-05.123456Z-camera.txt");
}

}  // namespace
}  // namespace orvane::camera
