#include <gtest/gtest.h>

#include <QLibrary>
#include <cstring>

#include "orvane_desktop_camera.h"

namespace {

// The application opens the plug-in by file name and resolves its functions by
// their plain C names, so the test does the same.
TEST(CameraPlugin, OpensByFileNameAndAnswersItsVersion) {
  QLibrary plugin(QString::fromUtf8(ORVANE_CAMERA_PLUGIN_FILE));
  ASSERT_TRUE(plugin.load()) << plugin.errorString().toStdString();
  using VersionFn = const char* (*)();
  auto version = reinterpret_cast<VersionFn>(plugin.resolve("pc_version"));
  ASSERT_NE(version, nullptr);
  EXPECT_STREQ(version(), pc_version());
  EXPECT_GT(std::strlen(version()), 4u);
}

}  // namespace
