/*
 * Exercises the QR code dialog and the pictures behind it: the offered file name, copying to the
 * clipboard, saving through a file panel, and drawing the code with or without a logo. Pictures
 * are decoded again and compared with the text they were made from, so a test fails if the code
 * can no longer be read. The fixture sets up process-wide state (pasteboard handler, file panels,
 * active plan) and puts it back afterwards. Copy and save are coroutines, and the cases where the
 * dialog closes midway depend on what happens before they finish.
 */
#include "home/plan_qr/ui/plan_qr_dialog.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>

#include <functional>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/view_test_support.h"
#include "home/plan_qr/picture_files.h"
#include "home/plan_qr/plan_open_link_state.h"
#include "home/plan_qr/ui/plan_share_sheet.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/pasteboard_handler.h"
#include "support/log_capture.h"
#include "support/qr_reader.h"
#include "support/task_runner.h"
#include "user_data/plans/active_plan.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;

// Rendering yields no picture for a text that is too long, and value() then throws, which ends the
// test at once.
QByteArray qrPng(const std::string& text) { return renderPlanQrPng(text).value(); }

// A save panel that records the offered name, runs `during` while it is
// open, and answers `answer`.
class ScriptedSavePanel : public common::FilePanels {
 public:
  // The panel keeps `offered` without owning it, so the string must still exist whenever saveFile
  // runs.
  ScriptedSavePanel(std::string* offered, std::optional<std::string> answer, std::function<void()> during = {})
      : offered_(offered), answer_(std::move(answer)), during_(std::move(during)) {}
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string name, std::optional<std::string>,
                                                   std::vector<unsigned char>) override {
    *offered_ = name;
    // Runs before the answer is returned, so a dialog closed here is already closed when its save
    // coroutine gets the path. The picture's bytes are ignored and nothing is written to disk.
    if (during_) during_();
    co_return answer_;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override {
    co_return std::nullopt;
  }

 private:
  std::string* offered_;
  std::optional<std::string> answer_;
  std::function<void()> during_;
};

class PlanQrDialogTest : public ::testing::Test {
 protected:
  PlanQrDialogTest() {
    window = std::make_unique<QWidget>();
    window->resize(400, 600);
    // The language is fixed to English because the tests compare whole English sentences.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window->show();
    platform::services::registerPasteboardHandler();
  }
  // The handler, the file panels and the active plan outlive a single test, so leftovers would
  // leak into the next one.
  ~PlanQrDialogTest() override {
    platform::ChannelRegistry::instance().setMethodHandler(platform::kPasteboardChannel, nullptr);
    window.reset();
    common::setFilePanels(nullptr);
    user_data::activePlanNotifier().setValue(std::nullopt);
    platform::drainMicrotasks();
    // Qt delivers deferred deletions from an event loop that may not run again here, so the
    // pending ones are sent by hand once the microtasks have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::unique_ptr<QWidget> window;
};

TEST_F(PlanQrDialogTest, TheFileIsNamedAfterTheActivePlan) {
  struct Case {
    std::optional<std::string> title;
    const char* name;
  };
  for (const Case& c : {Case{std::nullopt, "Orvane QR.png"}, Case{std::string(), "Orvane QR.png"},
                        Case{std::string("Dawn: Lake/North"), "Dawn_ Lake_North QR.png"}}) {
    // No plan and a plan with an empty title are separate cases, yet they give the same fallback
    // name. In the third case the colon and the slash each turn into an underscore while the
    // spaces stay.
    user_data::activePlanNotifier().setValue(
        c.title ? std::optional(user_data::ActivePlan{"sid-1", *c.title}) : std::nullopt);
    EXPECT_EQ(PlanQrDialog::planQrFileName(), c.name);
  }
}

TEST_F(PlanQrDialogTest, CopyingTellsHowItWent) {
  // The link is built once and kept, because the code read back from the clipboard must equal this
  // very text.
  const std::string link = runTask(buildOpenLink());
  ASSERT_TRUE(link.starts_with("orvane://open?v=2&"));
  // The dialog sits on the stack but has the window as parent. It has to go first, or the window
  // would delete it as a child; the fixture's window outlives the test body.
  PlanQrDialog dialog(qrPng(link), window.get());
  dialog.show();
  EXPECT_FALSE(dialog.statusText().has_value());
  for (int i = 0; i < 2; ++i) {
    dialog.copyButton()->click();
    // The click may return before the copy has finished, so the loop runs until a status appears.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return dialog.statusText().has_value(); }));
    EXPECT_EQ(dialog.statusText(), "QR code copied. Paste it into a chat or a document.");
  }
  // The clipboard holds the picture, and the picture holds the open link.
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(orvane::testing::readQrCode(copied), link);

  PlanQrDialog broken(QByteArray("not a picture"), window.get());
  broken.show();
  orvane::testing::LogCapture log;
  // Bytes that are not a picture lead to a status and a log entry, not to an exception reaching
  // the caller.
  runTask(broken.copyPlanQrPicture());
  EXPECT_EQ(broken.statusText(), "Couldn't create the file to share");
  EXPECT_TRUE(log.contains("copy image failed: "));
  EXPECT_FALSE(runTask(copyImageToClipboard(QByteArray())));

  // Without the host's pasteboard the copy fails the same way.
  platform::ChannelRegistry::instance().setMethodHandler(platform::kPasteboardChannel, nullptr);
  // This dialog still shows its earlier success, so the new text also proves that a failure
  // replaces an old status.
  runTask(dialog.copyPlanQrPicture());
  EXPECT_EQ(dialog.statusText(), "Couldn't create the file to share");

  // A dialog closed while the copy runs says nothing.
  platform::services::registerPasteboardHandler();
  PlanQrDialog closing(qrPng("x"), window.get());
  closing.show();
  // A QCoro task starts running as soon as it is called and goes on to its first suspension, so
  // close() falls between the start and the end of the copy. The dialog stays in scope until
  // runTask has finished it.
  QCoro::Task<> copying = closing.copyPlanQrPicture();
  closing.close();
  runTask(std::move(copying));
  EXPECT_FALSE(closing.statusText().has_value());
}

TEST_F(PlanQrDialogTest, TheQrPictureReadsBackAsItsTextWithOrWithoutALogo) {
  const std::string link = "orvane://open?v=2&ca=35.6586,139.7454,1.5&az=0&el=1.718873&av=54.432223&or=l&tm=1";
  QImage plan;
  ASSERT_TRUE(plan.loadFromData(qrPng(link), "PNG"));
  EXPECT_EQ(plan.size(), QSize(720, 720));
  EXPECT_EQ(orvane::testing::readQrCode(plan), link) << "the bundled logo leaves the code readable";
  EXPECT_EQ(plan.pixelColor(20, 20), QColor(Qt::white)) << "6 % of white around the code";
  // The margin is 0.06 * 720 = 43.2 pixels, so the point at 20 lies in the white and the point at
  // 46 lies in the first dark module.
  EXPECT_EQ(plan.pixelColor(46, 46), QColor(0x0D, 0x11, 0x16)) << "the finder pattern's corner";
  // The application icon's night sky sits in the white disc at the centre.
  const QColor sky = plan.pixelColor(360, 320);
  // Neither colour of the code itself could pass here: blue exceeds red by 9 in the dark modules
  // (0x16 - 0x0D) and by 0 in white.
  EXPECT_GT(sky.blue(), sky.red() + 15) << "the bundled application icon, lightened, at the centre";
  EXPECT_EQ(plan.pixelColor(360, 360 - 70), QColor(Qt::white)) << "the disc around the logo";
  plan.save(common::testing::snapshotDir() + "/plan_qr_with_logo.png");

  // Codes of other links read back too: the logo beside the covered central
  // alignment pattern must not depend on what the modules around it hold.
  for (int i = 0; i < 40; ++i) {
    // The sum runs from 8251000 to 8559841 and so keeps seven digits. The links have equal length
    // and differ just in content, which changes the modules but not the amount of data.
    const std::string other = "orvane://open?v=2&az=0&el=0&av=54.432223&or=l&tm=17986" + std::to_string(8251000 + i * 7919);
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(qrPng(other), "PNG"));
    EXPECT_EQ(orvane::testing::readQrCode(picture), other);
  }

  const QImage plain = renderQrImage(link, nullptr, 720);
  EXPECT_EQ(orvane::testing::readQrCode(plain), link);

  QImage logo(64, 64, QImage::Format_RGB32);
  // A flat colour keeps the centre pixel exact however the logo is scaled.
  logo.fill(QColor(0xE0, 0x48, 0x3C));
  const QImage withLogo = renderQrImage(link, &logo, 720);
  EXPECT_EQ(withLogo.pixelColor(360, 360), QColor(0xE0, 0x48, 0x3C)) << "the logo at the centre";
  EXPECT_EQ(orvane::testing::readQrCode(withLogo), link) << "level H reads past the logo";
}

TEST_F(PlanQrDialogTest, SavingTellsThePathUnlessCancelledOrClosed) {
  std::string offered;
  PlanQrDialog dialog(qrPng("orvane://plan/abc"), window.get());
  dialog.show();
  // An empty answer stands for a cancelled panel. The offered name shows that the panel was
  // reached, while the status stays empty.
  common::setFilePanels(std::make_unique<ScriptedSavePanel>(&offered, std::nullopt));
  runTask(dialog.savePlanQrPicture());
  EXPECT_EQ(offered, "Orvane QR.png");
  EXPECT_FALSE(dialog.statusText().has_value());

  common::setFilePanels(std::make_unique<ScriptedSavePanel>(&offered, std::string("/home/u/Orvane QR.png")));
  runTask(dialog.savePlanQrPicture());
  EXPECT_EQ(dialog.statusText(), "Saved to /home/u/Orvane QR.png");

  PlanQrDialog closing(qrPng("x"), window.get());
  closing.show();
  common::setFilePanels(
      std::make_unique<ScriptedSavePanel>(&offered, std::string("/tmp/a.png"), [&closing] { closing.close(); }));
  // The panel closes the dialog and still answers with a path, so the missing status comes from
  // the closing and not from a cancel.
  runTask(closing.savePlanQrPicture());
  EXPECT_FALSE(closing.statusText().has_value());
}

TEST_F(PlanQrDialogTest, PicturesOfViewsAreTakenAtThreeTimesTheirSize) {
  QWidget view;
  view.resize(50, 20);
  view.setAutoFillBackground(true);
  QImage image;
  ASSERT_TRUE(image.loadFromData(captureBoundaryPng(&view), "PNG"));
  EXPECT_EQ(image.size(), QSize(150, 60));
  // Without a view there is nothing to capture, and the caller gets an exception instead of empty
  // bytes.
  EXPECT_THROW(captureBoundaryPng(nullptr), std::runtime_error);

  QImage qr;
  ASSERT_TRUE(qr.loadFromData(qrPng("orvane://plan/abc"), "PNG"));
  EXPECT_EQ(qr.width(), 720);
  EXPECT_EQ(qr.pixelColor(0, 0), QColor(Qt::white)) << "the quiet zone is light";
}

TEST_F(PlanQrDialogTest, DialogScreens) {
  PlanQrDialog dialog(qrPng("orvane://plan/abc"), window.get());
  dialog.show();
  dialog.adjustSize();
  EXPECT_TRUE(dialog.grab().save(common::testing::snapshotDir() + "/plan_qr_dialog.png"));
  runTask(dialog.copyPlanQrPicture());
  // The status text changes the size the dialog needs, so it is fitted again before the second
  // picture.
  dialog.adjustSize();
  EXPECT_TRUE(dialog.grab().save(common::testing::snapshotDir() + "/plan_qr_dialog_copied.png"));
  PlanQrDialog broken(QByteArray(), window.get());
  broken.show();
  runTask(broken.copyPlanQrPicture());
  broken.adjustSize();
  EXPECT_TRUE(broken.grab().save(common::testing::snapshotDir() + "/plan_qr_dialog_failed.png"));
}

}  // namespace
}  // namespace orvane::home
