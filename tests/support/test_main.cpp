// Shared main of every test executable: an offscreen Qt application with one
// fixed font, and for each test a fresh temporary HOME and XDG folders, so that
// no test sees the files or preferences of another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "map/engines/tile_catalogue_settings.h"
#include "map/surface/internet_probe.h"
#include "platform/core/app_directories.h"
#include "support/test_font.h"
#include "support/test_isolation.h"

namespace {

class IsolationListener : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { orvane::testing::isolateTestFiles(); }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  orvane::testing::isolateTestFiles();
  testing::InitGoogleTest(&argc, argv);
  // The web engine shares GL contexts with the application's windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  orvane::platform::initApplicationIdentity();
  orvane::testing::useFixedTestFont();
  // The home map never reaches the tile services or the internet's
  // connectivity checks; map tests point it at their local server.
  orvane::map::tileHostSettings() = orvane::map::withoutTileHosts();
  orvane::map::connectivityChecks() = {};
  testing::UnitTest::GetInstance()->listeners().Append(new IsolationListener);
  return RUN_ALL_TESTS();
}
