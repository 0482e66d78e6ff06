#include "viewfinder/capture/ui/capture_feedback.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QTest>
#include <memory>

#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/overlay_host.h"
#include "viewfinder/capture/ui/picture_sheet.h"
#include "viewfinder/capture/vr_capture_controller.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

// The buffer has to be open for writing before the image is saved into it, and the encoded bytes
// collect in the array behind it.
QByteArray jpegOf(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 92);
  return jpeg;
}

// flyToFrame is computed from the progress, 0 to 1, and the two rectangles alone, so it can be
// tested without a window or a clock.
TEST(FlyToFrameTest, ThePictureStaysOpaqueTo78PercentAndIsGoneAtTheEnd) {
  const QRectF start(50, 100, 300, 200);
  const QRectF target(300, 500, 40, 40);
  const FlyToFrame first = flyToFrame(0, start, target);
  EXPECT_EQ(first.rect, start);
  EXPECT_EQ(first.cornerRadius, 18);
  EXPECT_EQ(first.rotation, -0.03);
  EXPECT_EQ(first.shadowBlur, 28);
  EXPECT_EQ(first.shadowOffset, 14);
  EXPECT_EQ(first.frameWidth, 6);
  EXPECT_EQ(flyToFrame(0.5, start, target).opacity, 1.0);
  EXPECT_EQ(flyToFrame(0.78, start, target).opacity, 1.0);
  // 0.89 lies halfway through the fade from 0.78 to 1: (1 - 0.89) / 0.22 = 0.5.
  EXPECT_NEAR(flyToFrame(0.89, start, target).opacity, 0.5, 1e-9);
  const FlyToFrame last = flyToFrame(1, start, target);
  EXPECT_NEAR(last.opacity, 0.0, 1e-12);
  EXPECT_EQ(last.rect, target);
  EXPECT_EQ(last.cornerRadius, 8);
  EXPECT_EQ(last.rotation, 0.0);
  EXPECT_EQ(last.shadowBlur, 4);
  EXPECT_EQ(last.shadowOffset, 2);
  EXPECT_EQ(last.frameWidth, 1);
  // The start rectangle is centred in the 1000 x 500 area: 140 remains on the left and right, 145
  // above and below.
  EXPECT_EQ(flyToStartRect({1000, 500}), QRectF(140, 145, 720, 210));
}

// The window as the application lays it out, with its root overlay.
class CaptureFeedbackTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override { openMessengerWindow({420, 800}, new common::testing::SizedPage); }
  void TearDown() override {
    platform::services::setShareSheet(nullptr);
    common::setFilePanels(nullptr);
    MessengerViewTest::TearDown();
  }
  // The controller is one shared instance whose counter carries over between tests, so tests raise
  // the current value instead of setting a fixed one.
  VrCaptureController& controller = VrCaptureController::instance();
};

TEST_F(CaptureFeedbackTest, EachNewPictureRestartsTheFlashFromNothing) {
  auto* flash = new CaptureShutterFlash(controller, home);
  flash->setGeometry(home->rect());
  flash->show();
  EXPECT_EQ(flash->opacity(), 0.0);
  // The flash covers the whole page, and clicks must still reach the controls under it.
  EXPECT_TRUE(flash->testAttribute(Qt::WA_TransparentForMouseEvents));

  controller.picturesTaken.setValue(controller.picturesTaken.value() + 1);
  clock.advance(160ms);
  // The rise to 0.85 takes 320 ms, so half of it is reached after 160 ms.
  EXPECT_NEAR(flash->opacity(), 0.425, 1e-6);
  controller.picturesTaken.setValue(controller.picturesTaken.value() + 1);
  EXPECT_EQ(flash->opacity(), 0.0) << "a second picture starts the flash again";
  clock.advance(320ms);
  EXPECT_NEAR(flash->opacity(), 0.85, 1e-6);
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/capture_shutter_flash.png"));
  clock.advance(320ms);
  EXPECT_NEAR(flash->opacity(), 0.0, 1e-6) << "and back over 320 ms";
}

TEST_F(CaptureFeedbackTest, APictureFliesIntoItsControlAndAClosedPageEndsTheFlightQuietly) {
  ASSERT_NE(platform::ui::OverlayHost::rootOf(home), nullptr);
  bool landed = false;
  // The page and the flag are parameters, not captures: a coroutine copies its parameters into its
  // frame, while captures would vanish with this temporary lambda during the wait.
  platform::runDetached([](QWidget* page, bool* done) -> QCoro::Task<> {
    // The target is given in global coordinates, hence the mapping from the page.
    co_await flyPictureToRect(page, jpegOf({400, 300}, Qt::blue), QRect(page->mapToGlobal(QPoint(360, 700)), QSize(40, 40)));
    *done = true;
  }(home, &landed));
  // Not settle(): that would run the flight to its end.
  platform::drainMicrotasks();
  // The view exists only while the flight runs, so it is looked up after the coroutine has started
  // and before the clock moves far.
  auto* view = window->findChild<PictureFlyToView*>(QStringLiteral("pictureFlyTo"));
  ASSERT_FALSE(landed);
  ASSERT_NE(view, nullptr);
  clock.advance(260ms);
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/capture_fly_to.png"));
  EXPECT_FALSE(landed);
  // 560 ms have now passed in total, enough for the flight to finish. settle() then lets the
  // waiting coroutine resume and set the flag.
  clock.advance(300ms);
  settle();
  EXPECT_TRUE(landed);
  EXPECT_EQ(window->findChild<PictureFlyToView*>(QStringLiteral("pictureFlyTo")), nullptr) << "removed once landed";

  int calls = 0;
  // This view is built directly, with a callback that counts landings, to see what happens when it
  // is hidden in mid-flight.
  auto* orphan = new PictureFlyToView(QImage(10, 10, QImage::Format_RGB32), QRectF(0, 0, 10, 10), [&] { ++calls; }, home);
  orphan->show();
  clock.advance(100ms);
  orphan->hide();  // the page went away
  // With the 100 ms before, this is longer than the completed flight above took, so a callback
  // still pending would have run by now.
  clock.advance(600ms);
  EXPECT_EQ(calls, 0);
  delete orphan;
}

// A share sheet that hands files on, and counts them.
class CountingShare final : public platform::services::ShareSheet {
 public:
  explicit CountingShare(platform::services::ShareOutcome::Status status) : status_(status) {}
  // The request is kept whatever the status, so a test can also inspect what was offered to a
  // sheet that reports itself unavailable.
  QCoro::Task<platform::services::ShareOutcome> share(platform::services::ShareRequest request) override {
    requests.push_back(std::move(request));
    co_return platform::services::ShareOutcome{status_, {}};
  }
  std::vector<platform::services::ShareRequest> requests;

 private:
  platform::services::ShareOutcome::Status status_;
};

// Answers the save panel without writing a file: it records the name and the byte count and
// returns a path as if the user had accepted. Opening a file counts as cancelled.
class SavingPanels final : public common::FilePanels {
 public:
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string name, std::optional<std::string>,
                                                   std::vector<unsigned char> bytes) override {
    saved.push_back({name, bytes.size()});
    co_return "/tmp/" + name;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override { co_return std::nullopt; }
  std::vector<std::pair<std::string, std::size_t>> saved;
};

TEST_F(CaptureFeedbackTest, DiscardClosesTheSheetAndShareClosesItAfterSharing) {
  auto share = std::make_shared<CountingShare>(platform::services::ShareOutcome::Status::success);
  platform::services::setShareSheet(share);
  const QByteArray picture = jpegOf({640, 480}, QColor(40, 90, 160));

  openPictureSheet(home, picture);
  settle();
  auto* sheet = window->findChild<PictureSheet*>(QStringLiteral("pictureSheet"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->discardButton()->text(), "action_discard") << "the test catalogue echoes keys it has no text for";
  EXPECT_EQ(sheet->shareButton()->text(), "Share");
  EXPECT_TRUE(sheet->shareButton()->primary());
  EXPECT_FALSE(sheet->discardButton()->primary());
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/capture_picture_sheet.png"));
  click(sheet->discardButton());
  settle();
  EXPECT_EQ(window->findChild<PictureSheet*>(QStringLiteral("pictureSheet")), nullptr);
  EXPECT_TRUE(share->requests.empty()) << "nothing shared";

  openPictureSheet(home, picture);
  settle();
  // The first sheet is gone, so the old pointer must be replaced by a fresh lookup before its
  // buttons are used.
  sheet = window->findChild<PictureSheet*>(QStringLiteral("pictureSheet"));
  ASSERT_NE(sheet, nullptr);
  click(sheet->shareButton());
  settle();
  ASSERT_EQ(share->requests.size(), 1u);
  EXPECT_EQ(share->requests[0].text, "text_share");
  ASSERT_EQ(share->requests[0].files.size(), 1u);
  EXPECT_EQ(share->requests[0].files[0].mimeType, "image/jpeg");
  // The shared bytes equal the input exactly, so the JPEG is not encoded a second time on the way.
  EXPECT_EQ(share->requests[0].files[0].bytes, picture);
  EXPECT_EQ(window->findChild<PictureSheet*>(QStringLiteral("pictureSheet")), nullptr);
}

TEST_F(CaptureFeedbackTest, WhereFilesCannotBeSharedThePictureIsOfferedForSaving) {
  platform::services::setShareSheet(std::make_shared<CountingShare>(platform::services::ShareOutcome::Status::unavailable));
  auto panels = std::make_unique<SavingPanels>();
  // Taken before the move, because the unique_ptr is empty afterwards. It stays usable until
  // TearDown replaces the panels.
  SavingPanels* saving = panels.get();
  common::setFilePanels(std::move(panels));
  const QByteArray picture = jpegOf({64, 48}, Qt::red);
  openPictureSheet(home, picture);
  settle();
  auto* sheet = window->findChild<PictureSheet*>(QStringLiteral("pictureSheet"));
  ASSERT_NE(sheet, nullptr);
  click(sheet->shareButton());
  settle();
  ASSERT_EQ(saving->saved.size(), 1u);
  EXPECT_EQ(saving->saved[0].second, static_cast<std::size_t>(picture.size()));
  EXPECT_EQ(window->findChild<PictureSheet*>(QStringLiteral("pictureSheet")), nullptr);
}

}  // namespace
}  // namespace orvane::viewfinder
