// Sharing cards as a picture in the started app: a tool card page's share
// button opens the share page of its card, and a page that offers several
// cards lets the user choose first.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/widgets/cards/card_share_button.h"
#include "common/widgets/cards/ports.h"
#include "common/widgets/dialogs/file_panels.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_page.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "user_data/sharing/ui/card_share_page.h"
#include "user_data/sharing/ui/choose_cards_dialog.h"
#include "user_data/sharing/ui/share_page_layout.h"

namespace orvane::root {
namespace {

using orvane::testing::runLoopUntil;

// A save panel that keeps what it was offered and answers as if the user
// saved it.
class KeptSavePanel : public common::FilePanels {
 public:
  // One record per saveFile call. The extension stays optional, so a call without one can be told
  // apart from a call with an empty one.
  struct Offer {
    std::string name;
    std::optional<std::string> extension;
    std::vector<unsigned char> bytes;
  };
  // The list is shared because the panel itself is given away as a unique_ptr; the test keeps its
  // own pointer and reads the offers through that.
  explicit KeptSavePanel(std::shared_ptr<std::vector<Offer>> offers) : offers_(std::move(offers)) {}
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string suggestedName,
                                                   std::optional<std::string> extension,
                                                   std::vector<unsigned char> bytes) override {
    // The name is copied because the answer below still needs it, while the bytes are not used
    // again here and can be moved. Nothing is written to disk: the path returned is made up from
    // the name.
    offers_->push_back({suggestedName, extension, std::move(bytes)});
    co_return "/shared/" + suggestedName;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override {
    co_return std::nullopt;
  }

 private:
  std::shared_ptr<std::vector<Offer>> offers_;
};

class CardSharePathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Stored before the base class starts the app, so that start-up already finds the consent
    // given.
    platform::Preferences::instance().setBool("privacy_accepted", true);
    AppStartTest::SetUp();
  }
  void TearDown() override {
    // Takes the test's panel out again, also when an ASSERT ended the test early, so the next test
    // does not save into this one's list.
    common::setFilePanels(nullptr);
    AppStartTest::TearDown();
  }
  // Pushes the route without awaiting it and lets the second settle bring the page up. The result
  // is null when the page on top is of another type, so callers assert on it before use.
  home::ToolCardPage* openToolCard(const char* id) {
    settle();
    platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", id}}));
    settle();
    return dynamic_cast<home::ToolCardPage*>(currentPage());
  }
  user_data::CardSharePage* sharePage() const { return dynamic_cast<user_data::CardSharePage*>(currentPage()); }
  // The page can be on top before its columns are built, and the tests look for widgets inside
  // them, so both are checked.
  bool sharePageBuilt() const { return sharePage() != nullptr && sharePage()->columns() != nullptr; }
};

TEST_F(CardSharePathTest, TheToolCardPagesShareButtonOpensTheSharePageOfItsCard) {
  home::ToolCardPage* page = openToolCard("moon_exposure");
  ASSERT_NE(page, nullptr);
  common::CardShareButton* share = page->shareButton();
  ASSERT_NE(share, nullptr);
  EXPECT_TRUE(share->isVisible());
  EXPECT_EQ(share->cards(), std::vector<std::string>{"moon_exposure"});
  snapshot("tool_card_page_share_button");

  QTest::mouseClick(share, Qt::LeftButton);
  // The share page is built over several turns of the event loop; one settle straight after the
  // click could look too early.
  ASSERT_TRUE(runLoopUntil([this] { return sharePageBuilt(); }));
  settle();
  EXPECT_TRUE(view->findChildren<QWidget*>(QStringLiteral("chooseCardsDialog")).isEmpty())
      << "one card is shared without asking";
  EXPECT_NE(sharePage()->findChild<QWidget*>(QStringLiteral("moonExposurePage")), nullptr) << "the card is built";
  EXPECT_NE(sharePage()->findChild<QWidget*>(QStringLiteral("cardShareQr")), nullptr) << "under the banner";
  snapshot("card_share_page_of_a_tool_card");

  // "Tap to share" offers the picture to the save panel.
  auto offers = std::make_shared<std::vector<KeptSavePanel::Offer>>();
  // Installed before the tap, since the tap is what asks for a panel. Ownership passes on here,
  // and only the list stays with the test.
  common::setFilePanels(std::make_unique<KeptSavePanel>(offers));
  user_data::ShareButtonCard* tap = nullptr;
  // Looked for by C++ type, not by object name. The loop does not stop at a match, so with several
  // such cards the last one would be tapped.
  for (QWidget* child : sharePage()->findChildren<QWidget*>()) {
    if (auto* card = dynamic_cast<user_data::ShareButtonCard*>(child)) tap = card;
  }
  ASSERT_NE(tap, nullptr);
  QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
  // The offer arrives some time after the click, once the picture is made, so the list is polled
  // until it has an entry.
  ASSERT_TRUE(runLoopUntil([&] { return !offers->empty(); }));
  const KeptSavePanel::Offer& offer = offers->front();
  EXPECT_TRUE(offer.name.starts_with("Orvane ") && offer.name.ends_with(".png")) << offer.name;
  EXPECT_EQ(offer.extension, "png");
  const std::vector<unsigned char> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // An ASSERT because the comparison below reads eight bytes from the offer and would run past the
  // end of a shorter one.
  ASSERT_GE(offer.bytes.size(), pngSignature.size());
  EXPECT_TRUE(std::equal(pngSignature.begin(), pngSignature.end(), offer.bytes.begin()));
}

TEST_F(CardSharePathTest, SeveralCardsAreChosenFirstAndUnknownOnesAreLeftOut) {
  home::ToolCardPage* page = openToolCard("moon_exposure");
  ASSERT_NE(page, nullptr);
  const auto& shareCards = common::cardsHomePort.get().shareCards;
  // Checked before the call, so that a slot nobody filled fails here with a clear line.
  ASSERT_TRUE(static_cast<bool>(shareCards));
  // Of the three ids one is unknown. The chooser is expected to hold row 0 for all cards, row 1
  // for moon_exposure and row 2 for dof_calculator.
  shareCards(page, {"moon_exposure", "no_such_card", "dof_calculator"}, "moon_exposure");
  ASSERT_TRUE(runLoopUntil([this] { return !view->findChildren<QWidget*>("chooseCardsDialog").isEmpty(); }));
  settle();
  auto* dialog =
      static_cast<user_data::ChooseCardsDialog*>(view->findChildren<QWidget*>("chooseCardsDialog").back());
  // Nothing is chosen yet, so there is nothing to share.
  EXPECT_FALSE(dialog->shareButton()->isEnabled());
  EXPECT_FALSE(dialog->row(1)->text().isEmpty()) << "each card by its title";
  EXPECT_NE(dialog->row(1)->text(), dialog->row(2)->text());
  EXPECT_THROW(dialog->row(3), std::out_of_range) << "all cards, then the two known ones";
  snapshot("card_share_chooser");

  // Row 2 is dof_calculator, which is why the moon exposure page must be missing from the share
  // page at the end. Choosing it must also enable the share button, as a click on a disabled
  // button does nothing and the wait below would run out.
  dialog->row(2)->click();
  dialog->shareButton()->click();
  ASSERT_TRUE(runLoopUntil([this] { return sharePageBuilt(); }));
  settle();
  EXPECT_EQ(sharePage()->findChild<QWidget*>(QStringLiteral("moonExposurePage")), nullptr) << "not chosen";
}

}  // namespace
}  // namespace orvane::root
