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
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"
#include "user_data/plans/active_plan.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;

// A save panel that records the offered name, runs `during` while it is
// open, and answers `answer`.
class ScriptedSavePanel : public common::FilePanels {
 public:
  ScriptedSavePanel(std::string* offered, std::optional<std::string> answer, std::function<void()> during = {})
      : offered_(offered), answer_(std::move(answer)), during_(std::move(during)) {}
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string name, std::optional<std::string>,
                                                   std::vector<unsigned char>) override {
    *offered_ = name;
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
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window->show();
  }
  ~PlanQrDialogTest() override {
    window.reset();
    common::setFilePanels(nullptr);
    user_data::activePlanNotifier().setValue(std::nullopt);
    platform::drainMicrotasks();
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
    user_data::activePlanNotifier().setValue(
        c.title ? std::optional(user_data::ActivePlan{"sid-1", *c.title}) : std::nullopt);
    EXPECT_EQ(PlanQrDialog::planQrFileName(), c.name);
  }
}

TEST_F(PlanQrDialogTest, CopyingTellsHowItWent) {
  PlanQrDialog dialog(renderQrPng("orvane://plan/abc"), window.get());
  dialog.show();
  EXPECT_FALSE(dialog.statusText().has_value());
  for (int i = 0; i < 2; ++i) {
    dialog.copyButton()->click();
    EXPECT_EQ(dialog.statusText(), "QR code copied. Paste it into a chat or a document.");
  }
  EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

  PlanQrDialog broken(QByteArray("not a picture"), window.get());
  broken.show();
  broken.copyPlanQrPicture();
  EXPECT_EQ(broken.statusText(), "Couldn't create the file to share");
  EXPECT_FALSE(copyImageToClipboard(QByteArray()));
}

TEST_F(PlanQrDialogTest, SavingTellsThePathUnlessCancelledOrClosed) {
  std::string offered;
  PlanQrDialog dialog(renderQrPng("orvane://plan/abc"), window.get());
  dialog.show();
  common::setFilePanels(std::make_unique<ScriptedSavePanel>(&offered, std::nullopt));
  runTask(dialog.savePlanQrPicture());
  EXPECT_EQ(offered, "Orvane QR.png");
  EXPECT_FALSE(dialog.statusText().has_value());

  common::setFilePanels(std::make_unique<ScriptedSavePanel>(&offered, std::string("/home/u/Orvane QR.png")));
  runTask(dialog.savePlanQrPicture());
  EXPECT_EQ(dialog.statusText(), "Saved to /home/u/Orvane QR.png");

  PlanQrDialog closing(renderQrPng("x"), window.get());
  closing.show();
  common::setFilePanels(
      std::make_unique<ScriptedSavePanel>(&offered, std::string("/tmp/a.png"), [&closing] { closing.close(); }));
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
  EXPECT_THROW(captureBoundaryPng(nullptr), std::runtime_error);

  QImage qr;
  ASSERT_TRUE(qr.loadFromData(renderQrPng("orvane://plan/abc", 200), "PNG"));
  EXPECT_GE(qr.width(), 200);
  EXPECT_EQ(qr.pixelColor(0, 0), QColor(Qt::white)) << "the quiet zone is light";
}

TEST_F(PlanQrDialogTest, DialogScreens) {
  PlanQrDialog dialog(renderQrPng("orvane://plan/abc"), window.get());
  dialog.show();
  dialog.adjustSize();
  EXPECT_TRUE(dialog.grab().save(common::testing::snapshotDir() + "/plan_qr_dialog.png"));
  dialog.copyPlanQrPicture();
  dialog.adjustSize();
  EXPECT_TRUE(dialog.grab().save(common::testing::snapshotDir() + "/plan_qr_dialog_copied.png"));
  PlanQrDialog broken(QByteArray(), window.get());
  broken.show();
  broken.copyPlanQrPicture();
  broken.adjustSize();
  EXPECT_TRUE(broken.grab().save(common::testing::snapshotDir() + "/plan_qr_dialog_failed.png"));
}

}  // namespace
}  // namespace orvane::home
