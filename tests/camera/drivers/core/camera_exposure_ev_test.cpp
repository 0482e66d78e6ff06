/*
 * Checks the step from a camera's raw status codes to an exposure value at ISO 100, and from there
 * to the EV of a metered spot. A status and its make go in, each code is decoded by that make's
 * rules, and one undecodable code leaves the whole result empty. The spot EV is then the exposure
 * EV plus an offset for the spot's code. The settings text differs: there, a missing value becomes
 * a question mark on its own.
 */
#include "camera/drivers/core/camera_exposure_ev.h"

#include <gtest/gtest.h>

#include <cmath>

#include "camera/drivers/core/exposure_value.h"

namespace orvane::camera {
namespace {

// Sony codes: ISO as is, aperture × 100, shutter packed numerator/denominator.
CameraStatus sony(std::optional<std::int64_t> iso, std::optional<std::int64_t> aperture,
                  std::optional<std::int64_t> shutter) {
  // Only fills the three raw fields, so the Canon and Panasonic cases use it as well, with their
  // own codes.
  CameraStatus status;
  status.iso = iso;
  status.aperture = aperture;
  status.shutter = shutter;
  return status;
}

// High 16 bits 1, low 16 bits 0x3C = 60, hence 1/60 s.
constexpr std::int64_t kSixtieth = 0x0001'003C;

TEST(CameraExposureEv, DecodesTheStatusOfTheMake) {
  EXPECT_NEAR(*cameraExposureEv100(CameraBrand::sony, sony(100, 400, kSixtieth)), 9.91, 0.005);
  // Four times the ISO is two stops, so the EV falls by exactly 2, from 9.91 to 7.91.
  EXPECT_NEAR(*cameraExposureEv100(CameraBrand::sony, sony(400, 400, kSixtieth)), 7.91, 0.005);
  // Canon: ISO 100 is 0x48, f/4 is code 40, 1/60 s is about code 0x68 (1/64).
  EXPECT_NEAR(*cameraExposureEv100(CameraBrand::canon, sony(0x48, 40, 0x68)), std::log2(16 * 64.0), 1e-9);
}

TEST(CameraExposureEv, AnyMissingOrUndecodableValueGivesNone) {
  const struct {
    const char* name;
    CameraBrand brand;
    CameraStatus status;
  } cases[] = {
      {"no ISO", CameraBrand::sony, sony(std::nullopt, 400, kSixtieth)},
      {"no aperture", CameraBrand::sony, sony(100, std::nullopt, kSixtieth)},
      {"no shutter", CameraBrand::sony, sony(100, 400, std::nullopt)},
      {"auto ISO", CameraBrand::sony, sony(0xFFFFFF, 400, kSixtieth)},
      {"aperture 0", CameraBrand::sony, sony(100, 0, kSixtieth)},
      {"bulb", CameraBrand::canon, sony(0x48, 40, 12)},
      {"Panasonic has no aperture decoding", CameraBrand::panasonic, sony(100, 40, 250)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cameraExposureEv100(c.brand, c.status), std::nullopt) << c.name;
    EXPECT_EQ(evAtSpotCode(c.brand, 128, c.status), std::nullopt) << c.name;
    // An unknown exposure takes the stepping path.
    EXPECT_EQ(exposureProbePathFor(255, cameraExposureEv100(c.brand, c.status)), ExposureProbePath::stepping);
  }
}

TEST(CameraExposureEv, SpotEvAddsTheCodesOffset) {
  const CameraStatus status = sony(100, 400, kSixtieth);
  const double ev = *cameraExposureEv100(CameraBrand::sony, status);
  // Code 205 is the reference, whose offset is 0, so the spot has the EV of the exposure itself.
  EXPECT_DOUBLE_EQ(*evAtSpotCode(CameraBrand::sony, 205, status), ev);
  EXPECT_DOUBLE_EQ(*evAtSpotCode(CameraBrand::sony, 60, status), ev + spotCodeEvOffset(60));
}

TEST(CameraExposureEv, ValueFunctionsAndSettingsText) {
  // 0x58 lies 16 codes above 0x48 (ISO 100); at eight codes a stop that is two stops, ISO 400.
  EXPECT_EQ(isoValueOfCode(CameraBrand::canon, 0x58), 400.0);
  EXPECT_EQ(isoValueOfCode(CameraBrand::canon, 0), std::nullopt);
  EXPECT_DOUBLE_EQ(*shutterSecondsOfCode(CameraBrand::sony, 0x0001'00FA), 0.004);
  EXPECT_EQ(probeSettingsText(CameraBrand::sony, sony(400, 400, 0x0001'00FA)), "1/250 ISO 400");
  // 0x0D over 0x0A is 13/10, shown as 1.3s because it is not shorter than a second.
  EXPECT_EQ(probeSettingsText(CameraBrand::sony, sony(400, 400, 0x000D'000A)), "1.3s ISO 400");
  EXPECT_EQ(probeSettingsText(CameraBrand::sony, sony(std::nullopt, 400, 0xFFFFFFFF)), "? ISO ?");
}

}  // namespace
}  // namespace orvane::camera
