#include "camera/astro_capture/core/capture_sidecar.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(CaptureSidecar, CaptureInfoAddsTheRecordingFileLastWithATwoSpaceIndent) {
  nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
  metadata["format"] = "Orvane Zuzur satellite transit capture metadata v1";
  metadata["focalMm"] = 600.0;
  metadata["trackingMount"] = false;
  EXPECT_EQ(captureInfoText(metadata, "/data/captures/ISS (Sun)/2026-07-01_213000.ser"),
            "{\n"
            "  \"format\": \"Orvane Zuzur satellite transit capture metadata v1\",\n"
            "  \"focalMm\": 600.0,\n"
            "  \"trackingMount\": false,\n"
            "  \"recordingFile\": \"2026-07-01_213000.ser\"\n"
            "}");
  EXPECT_EQ(nlohmann::json::parse(captureInfoText(metadata, "capture.ser"))["recordingFile"], "capture.ser")
      << "a path without \"/\" is the file name";
}

TEST(CaptureSidecar, ANonObjectDocumentAndBadUtf8StillGiveAReadableFile) {
  const std::string text = captureInfoText(nlohmann::ordered_json::array({1, 2}), "a/b.ser");
  EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(R"({"recordingFile":"b.ser"})"));
  nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
  metadata["satellite"] = std::string("ISS \xff");
  EXPECT_TRUE(nlohmann::json::parse(captureInfoText(metadata, "x.ser")).is_object());
}

}  // namespace
}  // namespace orvane::camera
