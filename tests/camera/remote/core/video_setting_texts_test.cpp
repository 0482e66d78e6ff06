#include "camera/remote/core/video_setting_texts.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using S = CameraVideoSetting;

constexpr std::int64_t frame(std::uint64_t width, std::uint64_t height, std::uint64_t rate, std::uint64_t low = 0) {
  return static_cast<std::int64_t>(width << 48 | height << 32 | rate << 16 | low);
}

TEST(VideoSettingTexts, EachSettingReadsItsEncoding) {
  const struct {
    S setting;
    std::int64_t value;
    std::string text;
  } cases[] = {
      {S::frameSize, frame(3840, 2160, 25), "4K 25p"},
      {S::frameSize, frame(3840, 2160, 0), "4K"},
      {S::frameSize, frame(7680, 4320, 24), "8K 24p"},
      {S::frameSize, frame(1920, 1080, 60, 7), "1080 60p"},
      {S::frameSize, frame(1280, 720, 120), "720 120p"},
      {S::frameSize, frame(2880, 1620, 30), "1620 30p"},
      {S::frameSize, frame(3840, 0, 25), std::to_string(frame(3840, 0, 25))},
      {S::frameSize, frame(0, 2160, 25), std::to_string(frame(0, 2160, 25))},
      {S::fileType, 0x011000, "H.265 16-bit"},
      {S::fileType, 0x110000, "ProRes RAW HQ"},
      {S::fileType, 0x100A00, "ProRes 422 HQ 10-bit"},
      {S::fileType, 0x000000, "H.264"},
      {S::fileType, 0x020C00, "N-RAW 12-bit"},
      {S::fileType, 0x050000, "0x5"},
      {S::fileType, 0xAB0800, "0xab 8-bit"},
      {S::microphone, 0, "Off"},
      {S::microphone, 1, "Auto"},
      {S::microphone, 2, "Manual"},
      {S::microphone, 7, "7"},
      {S::servoAf, 0, "aus"},
      {S::servoAf, 1, "an"},
      {S::servoAf, 2, "an"},
      {S::iso, 6400, "6400"},
      {S::isoAutoLimit, 25600, "25600"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(videoSettingText(c.setting, c.value, "aus", "an"), c.text)
        << cameraVideoSettingMemberName(c.setting) << " " << c.value;
  }
}

TEST(VideoSettingTexts, MemberNamesNameTheViewKeys) {
  const std::pair<S, const char*> names[] = {
      {S::frameSize, "frameSize"},       {S::fileType, "fileType"},     {S::iso, "iso"},
      {S::isoAutoLimit, "isoAutoLimit"}, {S::microphone, "microphone"}, {S::servoAf, "servoAf"}};
  for (const auto& [setting, name] : names) EXPECT_EQ(cameraVideoSettingMemberName(setting), name);
}

}  // namespace
}  // namespace orvane::camera
