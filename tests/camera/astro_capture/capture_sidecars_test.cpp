#include "camera/astro_capture/capture_sidecars.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/log_capture.h"
#include "support/test_isolation.h"

namespace orvane::camera {
namespace {

std::shared_ptr<AstroCaptureSource> nativeCamera() { return std::make_shared<NativeAstroCaptureSource>("ZWO ASI678MC"); }

TEST(CaptureSidecars, TheNextRecordingTakesTheLastAttachedSidecarOnce) {
  const auto camera = nativeCamera();
  const auto other = std::make_shared<SharpCapCaptureSource>();
  EXPECT_TRUE(isNativeAstroCamera(*camera));
  EXPECT_FALSE(isNativeAstroCamera(*other));
  EXPECT_TRUE(isSharpCapSource(*other));
  EXPECT_FALSE(pendingCaptureSidecar(*camera));
  attachCaptureSidecars(camera, "ISS (Sun)", "satellite:ISS|1", {{"a", 1}}, std::nullopt);
  attachCaptureSidecars(camera, "CSS (Moon)", "satellite:CSS|2", {{"b", 2}}, "<kml/>");
  EXPECT_FALSE(pendingCaptureSidecar(*other));
  const auto taken = takePendingCaptureSidecar(*camera);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->folderName, "CSS (Moon)");
  EXPECT_EQ(taken->sidecarKey, "satellite:CSS|2");
  EXPECT_EQ(taken->trackText, "<kml/>");
  EXPECT_FALSE(takePendingCaptureSidecar(*camera));
}

TEST(CaptureSidecars, AGoneSourceLeavesNoSidecarBehind) {
  auto camera = nativeCamera();
  attachCaptureSidecars(camera, "ISS (Sun)", "k", {}, std::nullopt);
  const AstroCaptureSource* address = camera.get();
  camera.reset();
  const auto next = nativeCamera();
  if (next.get() == address) EXPECT_FALSE(pendingCaptureSidecar(*next)) << "a new source at the same address";
  EXPECT_FALSE(pendingCaptureSidecar(*next));
}

TEST(CaptureSidecars, FilesAreWrittenBesideTheRecordingAndAFailureIsOnlyLogged) {
  const QString folder = QString::fromStdString((orvane::testing::testHome() / "recordings").string());
  ASSERT_TRUE(QDir().mkpath(folder));
  nlohmann::ordered_json metadata = {{"format", "Orvane Zuzur satellite transit capture metadata v1"},
                                     {"trackingMount", false}};
  writeCaptureSidecarFiles({"ISS (Sun)", "k", metadata, std::nullopt}, folder.toStdString(),
                           folder.toStdString() + "/ISS (Sun)/capture.ser");
  QFile info(folder + "/capture-info.json");
  ASSERT_TRUE(info.open(QIODevice::ReadOnly));
  const auto written = nlohmann::ordered_json::parse(info.readAll().toStdString());
  EXPECT_EQ(written["recordingFile"], "capture.ser");
  EXPECT_EQ(written["trackingMount"], false);
  EXPECT_FALSE(QFile::exists(folder + "/flight-track.kml")) << "no track, no KML";

  writeCaptureSidecarFiles({"A", "k", metadata, "<kml/>"}, folder.toStdString(), "a.ser");
  EXPECT_TRUE(QFile::exists(folder + "/flight-track.kml"));

  orvane::testing::LogCapture log;
  writeCaptureSidecarFiles({"A", "k", metadata, std::nullopt}, (folder + "/missing/deeper").toStdString(), "a.ser");
  EXPECT_TRUE(log.contains("astrocam: sidecar not written: cannot write"));
}

}  // namespace
}  // namespace orvane::camera
