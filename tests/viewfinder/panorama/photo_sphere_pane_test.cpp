// The photo-sphere pane against a recording page: the picture it starts the
// page with, its view messages and its recovery from a crash.
#include "viewfinder/panorama/photo_sphere_pane.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "support/async_test_helpers.h"
#include "support/recording_web_page.h"
#include "viewfinder/panorama/core/panorama_page_message.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runLoopUntil;

// Several rounds, so that events posted while handling earlier ones get their turn too. It does
// not wait for slow work; tests that depend on the picture being read use runLoopUntil.
void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

QString message(const char* type, const nlohmann::json& data = nlohmann::json::object()) {
  return QString::fromStdString(nlohmann::json({{"type", type}, {"data", data}}).dump());
}

// The pane under test talks to a recording page instead of a browser: tests play the page's part
// with finishLoad, rendererGone and posted messages, then look at the scripts recorded and at what
// the callbacks collected.
struct PhotoSpherePaneTest : ::testing::Test {
  std::string picture(const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path.toStdString();
  }
  std::unique_ptr<PhotoSpherePane> make(std::string file) {
    auto pane = std::make_unique<PhotoSpherePane>(PhotoSpherePane::Setup{
        .pictureFile = std::move(file),
        .heading = 20,
        .pitch = 5,
        .fieldOfView = 75,
        .extra = 0,
        .onReady = [this](std::shared_ptr<PanoramaPageHandle> handle) { handles.push_back(handle); },
        .onPov = [this](double h, double p, double z) { povs.push_back({h, p, z}); },
        .onError = [this](const std::string& text) { errors.push_back(text); }});
    pane->resize(300, 200);
    pane->show();
    settle();
    return pane;
  }
  // The page made last, so after a crash this means the replacement once it exists.
  orvane::testing::RecordingWebPage& page() { return *pages.last(); }
  void post(const QString& text) { page().callHandler(QStringLiteral("Orvane"), {text}); }
  // The record spans all pages made in a test, so starts by several panes or by a replacement page
  // add up here.
  QStringList inits() const { return pages.record->scriptsStartingWith(QStringLiteral("psInit")); }

  QTemporaryDir folder;
  orvane::testing::RecordingWebPages pages;
  std::vector<std::shared_ptr<PanoramaPageHandle>> handles;
  std::vector<PanoramaPov> povs;
  std::vector<std::string> errors;
};

TEST_F(PhotoSpherePaneTest, StartsThePageWithThePictureAsADataUrl) {
  // The bytes "abc" are YWJj in base64. The capital extension must still give image/jpeg, and the
  // numbers after the data are heading, pitch, field of view and extra as set in make().
  const auto pane = make(picture("sphere.JPG", "abc"));
  EXPECT_TRUE(pages.record->html.contains(QStringLiteral("window.psInit")));
  EXPECT_TRUE(page().userScripts().front().contains(QStringLiteral("callHandler('Orvane'")));
  page().finishLoad();
  ASSERT_TRUE(runLoopUntil([&] { return !inits().isEmpty(); }));
  EXPECT_EQ(inits(), QStringList{QStringLiteral("psInit(\"data:image/jpeg;base64,YWJj\", 20, 5, 75, 0)")});
  const auto png = make(picture("sphere.png", "abc"));
  page().finishLoad();
  ASSERT_TRUE(runLoopUntil([&] { return inits().size() == 2; }));
  EXPECT_TRUE(inits().last().startsWith(QStringLiteral("psInit(\"data:image/png;base64,YWJj\"")));
}

TEST_F(PhotoSpherePaneTest, AnUnreadablePictureIsReportedAndNothingSent) {
  const auto pane = make(folder.filePath(QStringLiteral("missing.jpg")).toStdString());
  page().finishLoad();
  ASSERT_TRUE(runLoopUntil([&] { return !errors.empty(); }));
  EXPECT_EQ(errors, std::vector<std::string>{"Could not read the panorama image."});
  EXPECT_TRUE(inits().isEmpty());
}

TEST_F(PhotoSpherePaneTest, ReadsReadyPovAndErrors) {
  const auto pane = make(picture("p.jpg", "x"));
  post(message("ready"));
  ASSERT_EQ(handles.size(), 1u);
  EXPECT_FALSE(handles.front()->closed());

  // Three messages give two views: a field of view of 200 is brought down to 179, while one that
  // is text drops its whole message. The callback gets a zoom computed from the angle, but lastPov
  // keeps the angle.
  post(message("pov", {{"heading", 10}, {"pitch", 2}, {"fov", 200}}));
  post(message("pov", {{"heading", 10}, {"pitch", 2}, {"fov", "wide"}}));
  post(message("pov", {{"heading", 11}, {"pitch", 3}, {"fov", 90}}));
  EXPECT_EQ(povs, (std::vector<PanoramaPov>{{10, 2, zoomOfFieldOfView(179)}, {11, 3, zoomOfFieldOfView(90)}}));
  EXPECT_EQ(pane->lastPov(), (PhotoSpherePov{11, 3, 90}));

  post(message("error", {{"message", "no WebGL"}}));
  // A message that is not text is still reported, under a general wording.
  post(message("error", {{"message", false}}));
  EXPECT_EQ(errors, (std::vector<std::string>{"no WebGL", "Panorama error"}));
}

TEST_F(PhotoSpherePaneTest, AWideFieldOfViewIsKeptAt179) {
  const auto pane = make(picture("p.jpg", "x"));
  post(message("pov", {{"heading", 10}, {"pitch", 2}, {"fov", 200}}));
  EXPECT_EQ(pane->lastPov(), (PhotoSpherePov{10, 2, 179}));
}

TEST_F(PhotoSpherePaneTest, ACrashReloadsOnceAtTheLastViewThenReportsAnError) {
  const auto pane = make(picture("p.jpg", "abc"));
  post(message("ready"));
  post(message("pov", {{"heading", 100}, {"pitch", -20}, {"fov", 40}}));
  // The first crash closes the handle given out earlier and makes a second page, which starts at
  // 100, -20, 40, the last view reported, and not at the 20, 5, 75 of the setup. The second crash
  // makes no third page and reports an error instead.
  page().rendererGone();
  settle();
  EXPECT_TRUE(handles.front()->closed());
  EXPECT_EQ(pages.record->pagesMade, 2);
  page().finishLoad();
  ASSERT_TRUE(runLoopUntil([&] { return !inits().isEmpty(); }));
  EXPECT_EQ(inits(), QStringList{QStringLiteral("psInit(\"data:image/jpeg;base64,YWJj\", 100, -20, 40, 0)")});
  page().rendererGone();
  settle();
  EXPECT_EQ(errors, std::vector<std::string>{"The panorama stopped unexpectedly."});
  EXPECT_EQ(pages.record->pagesMade, 2);
}

TEST_F(PhotoSpherePaneTest, APageThatCrashesWhileThePictureIsReadGetsNoStart) {
  // One megabyte (1 << 20 bytes) gives the read some work, and the test runs no event loop between
  // the end of loading and the crash, so the result cannot be handled there before the page is
  // gone.
  const auto pane = make(picture("p.jpg", QByteArray(1 << 20, 'x')));
  page().finishLoad();
  page().rendererGone();
  page().finishLoad();
  ASSERT_TRUE(runLoopUntil([&] { return !inits().isEmpty(); }));
  // Only the fresh page is started; the read begun for the crashed one is dropped.
  settle();
  EXPECT_EQ(inits().size(), 1);
}

}  // namespace
}  // namespace orvane::viewfinder
