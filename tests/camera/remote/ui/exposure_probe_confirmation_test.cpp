// The question before the scene's exposure limits are measured: true only
// for Measure.
#include "camera/remote/ui/exposure_probe_confirmation.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/ui/route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::camera {
namespace {

// Puts the English texts on the window before a dialog opens, because the test compares the title,
// body and button word for word.
class ExposureProbeConfirmationTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
  }
  // Starts the question as a detached coroutine, so this returns while the dialog still waits and
  // `answer` is filled later. The lambda takes its values as parameters because a coroutine keeps
  // those in its frame, while captures would die with the temporary lambda. `answer` must outlive
  // the dialog. The result is null if no dialog came up.
  QWidget* open(std::optional<bool>& answer) {
    platform::runDetached([](const QWidget* context, std::optional<bool>* answer) -> QCoro::Task<> {
      *answer = co_await confirmExposureProbe(context);
    }(home, &answer));
    settle();
    return window->findChild<QWidget*>("measureExposureDialog");
  }
};

TEST_F(ExposureProbeConfirmationTest, MeasureAnswersTrueCancelAndDismissFalse) {
  const struct {
    const char* name;
    const char* button;  // none: dismissed
    bool answer;
  } cases[] = {{"measure", "yes", true}, {"cancel", "no", false}, {"dismissed", nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<bool> answer;
    QWidget* dialog = open(answer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChildren<QLabel*>().front()->text(), "Measure Scene EV Limits?");
    const QString body = dialog->findChild<QLabel*>("dialogBody")->text();
    EXPECT_TRUE(body.startsWith("This is not ordinary auto exposure.")) << body.toStdString();
    EXPECT_TRUE(body.endsWith("the app restores your original shutter speed and ISO.")) << body.toStdString();
    EXPECT_EQ(dialog->findChild<QPushButton*>("yes")->text(), "Measure");
    // Popping the route closes the dialog without a button, and that has to count as false, just
    // like Cancel.
    if (c.button == nullptr) {
      EXPECT_TRUE(dialog->grab().save(common::testing::snapshotDir() + "/measure_exposure_dialog.png"));
      platform::ui::Route::of(dialog)->navigator()->pop();
    } else {
      click(dialog->findChild<QPushButton*>(c.button));
    }
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.answer);
    // Lets the closing finish, so that the next open() does not find the previous dialog under the
    // same name.
    settle();
  }
}

}  // namespace
}  // namespace orvane::camera
