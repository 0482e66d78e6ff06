// The Nikon remote pairing guide: true only for Pair Now.
#include "camera/remote/ui/nikon_remote_pairing.h"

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

// Checks each way out of the guide: its confirming button, its declining button, and a dismissal
// that presses neither. The fixture gives the window English messages, which the expected texts
// rely on. Opening the guide starts a coroutine that waits for the answer and writes it into the
// caller's optional, so the optional stays empty while the guide is open.
class NikonRemotePairingTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
  }
  // Opens the guide; `answer` is set once it closes.
  QWidget* open(std::optional<bool>& answer) {
    // The widget and the pointer are passed as parameters because a coroutine keeps its parameters
    // in its own frame; captures would go with this temporary lambda at the end of the statement.
    platform::runDetached([](const QWidget* context, std::optional<bool>* answer) -> QCoro::Task<> {
      *answer = co_await confirmNikonRemotePairing(context);
    }(home, &answer));
    settle();
    return window->findChild<QWidget*>("nikonRemotePairingGuide");
  }
};

TEST_F(NikonRemotePairingTest, PairNowAnswersTrueCancelAndDismissFalse) {
  const struct {
    const char* name;
    const char* button;  // none: dismissed
    bool answer;
  } cases[] = {{"pair now", "yes", true}, {"cancel", "no", false}, {"dismissed", nullptr, false}};
  for (const auto& c : cases) {
    std::optional<bool> answer;
    QWidget* guide = open(answer);
    ASSERT_NE(guide, nullptr) << c.name;
    const auto* title = guide->findChildren<QLabel*>().front();
    EXPECT_EQ(title->text(), "Pair Nikon Bluetooth Remote") << c.name;
    EXPECT_TRUE(
        guide->findChild<QLabel*>("dialogBody")->text().startsWith("For Nikon cameras that support the ML-L7 remote:"));
    EXPECT_EQ(guide->findChild<QPushButton*>("yes")->text(), "Pair Now");
    if (c.button == nullptr) {
      EXPECT_TRUE(guide->grab().save(common::testing::snapshotDir() + "/nikon_remote_pairing_guide.png"));
      // Popping the route gives no answer of its own, and the guide must report that as false.
      platform::ui::Route::of(guide)->navigator()->pop();
    } else {
      click(guide->findChild<QPushButton*>(c.button));
    }
    // Closing ends the coroutine through the event loop, so the test waits; the assertion also
    // keeps an empty optional from being read below.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return answer.has_value(); })) << c.name;
    EXPECT_EQ(*answer, c.answer) << c.name;
    settle();
  }
}

}  // namespace
}  // namespace orvane::camera
