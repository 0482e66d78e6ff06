/*
 * Runs the sharing of cards from the request to the finished page inside a real navigator.
 * `shareCards` opens the share page directly for a single card, and for several it first shows a
 * picker whose result decides which cards are built. The calls are coroutines started detached, so
 * each test pumps the event loop until the widgets it looks up by object name appear or the
 * coroutine reports its end. The last test builds the banner alone, at two widths.
 */
#include "user_data/sharing/ui/card_share_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"
#include "user_data/sharing/ui/share_page_layout.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runLoopUntil;

class CardSharePageTest : public ::testing::Test {
 protected:
  // The theme and the English messages are attached to the navigator before the first page is
  // pushed, so the pages under it can find them.
  void SetUp() override {
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(900, 900);
    home = new QWidget;
    // The lambda takes its values as parameters because a coroutine copies those into its frame.
    // Captures would live in the temporary lambda, which is gone by the time the coroutine
    // resumes.
    platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
      co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
    }(&navigator, home));
    navigator.show();
  }
  static ShareCard card(const std::string& id, const QString& label) {
    return {.id = id,
            .label = [label](const QWidget*) { return label; },
            .builder =
                [id, label] {
                  // The builder runs long after `card()` has returned, so it holds copies of the
                  // id and label. Each call makes a new label, named "shared_" plus the id; the
                  // tests use that name to see whether a card reached the page.
                  auto* view = new QLabel(label);
                  view->setObjectName(QString::fromStdString("shared_" + id));
                  view->setFixedHeight(140);
                  view->setStyleSheet("background:#2a3350;color:white;border-radius:14px;padding:10px;");
                  return static_cast<QWidget*>(view);
                }};
  }
  // Gives the first share page under the navigator, or null while there is none. The cast rests on
  // the object name alone.
  CardSharePage* sharePage() const {
    for (QWidget* w : navigator.findChildren<QWidget*>("cardSharePage")) return static_cast<CardSharePage*>(w);
    return nullptr;
  }

  platform::ui::Navigator navigator;
  QWidget* home = nullptr;
  common::SkyBodyPositions positions{base::DateTime::utc(2026, 7, 14, 21, 30), 46.5, 7.9};
};

TEST_F(CardSharePageTest, OneCardIsSharedWithoutAskingOnAPageOfItsOwnDay) {
  platform::runDetached(shareCards(home, {card("sun", "Sun")}, positions, "Grindelwald"));
  // Waits for the columns as well as the page, since the lookups below need the cards to be built.
  ASSERT_TRUE(runLoopUntil([this] { return sharePage() && sharePage()->columns(); }));
  CardSharePage* page = sharePage();
  EXPECT_TRUE(navigator.findChildren<QWidget*>("chooseCardsDialog").isEmpty());
  EXPECT_NE(page->findChild<QWidget*>("shared_sun"), nullptr);
  // The page's timeline takes its place from the positions passed in, here latitude 46.5.
  EXPECT_EQ(page->timeline().latitude(), 46.5);
  ASSERT_TRUE(runLoopUntil([page] {
    auto* wide = page->findChild<QWidget*>("cardShareBannerWide");
    return wide && wide->isVisible();
  }));
  auto* place = page->findChild<QLabel*>("cardShareBannerPlace");
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->text(), "Grindelwald");
  auto* icon = page->findChild<QLabel*>("cardShareBannerIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pixmap().size(), QSize(40, 40)) << "the bundled application icon";
  // `save` returns false when the picture cannot be written, so the snapshot directory must exist.
  EXPECT_TRUE(page->grab().save(common::testing::snapshotDir() + "/card_share_page.png"));
}

TEST_F(CardSharePageTest, SeveralCardsAreChosenFirstAndOnlyTheChosenOnesAreShown) {
  // Queued before the share starts, this runs once the wait further down spins the event loop, and
  // then waits in a nested loop for the picker. Without it nobody would answer the picker and no
  // page would open.
  QTimer::singleShot(0, &navigator, [this] {
    runLoopUntil([this] { return !navigator.findChildren<QWidget*>("chooseCardsDialog").isEmpty(); });
    auto* dialog = static_cast<ChooseCardsDialog*>(navigator.findChildren<QWidget*>("chooseCardsDialog").back());
    EXPECT_FALSE(dialog->shareButton()->isEnabled());
    // Row 0 stands for all cards, so row 2 is the second card, the moon.
    dialog->row(2)->click();
    dialog->shareButton()->click();
  });
  platform::runDetached(shareCards(home, {card("sun", "Sun"), card("moon", "Moon"), card("tide", "Tide")}, positions,
                                   "Grindelwald"));
  ASSERT_TRUE(runLoopUntil([this] { return sharePage() && sharePage()->columns(); }));
  EXPECT_EQ(sharePage()->findChild<QWidget*>("shared_sun"), nullptr);
  EXPECT_NE(sharePage()->findChild<QWidget*>("shared_moon"), nullptr);
  EXPECT_EQ(sharePage()->findChild<QWidget*>("shared_tide"), nullptr);
}

// Both ways of ending the picker without a share: dismissing it, and the
// page that asked closing while it was open (a later choice opens nothing).
TEST_F(CardSharePageTest, ADismissedPickerOrAClosedAskingPageOpensNoSharePage) {
  // Looks the picker up afresh on each call, because it comes and goes twice in this test.
  const auto dialog = [this]() -> ChooseCardsDialog* {
    const auto dialogs = navigator.findChildren<QWidget*>("chooseCardsDialog");
    return dialogs.isEmpty() ? nullptr : static_cast<ChooseCardsDialog*>(dialogs.back());
  };
  const std::vector<ShareCard> cards{card("sun", "Sun"), card("moon", "Moon")};
  bool ended = false;
  // `ended` is set only after `shareCards` has returned, so a missing page afterwards is final and
  // not merely late. The last two parameters are references, so what they name must live until
  // then.
  platform::runDetached([](QWidget* from, std::vector<ShareCard> shared, common::SkyBodyPositions& at,
                           bool& done) -> QCoro::Task<> {
    co_await shareCards(from, std::move(shared), at, "Grindelwald");
    done = true;
  }(home, cards, positions, ended));
  ASSERT_TRUE(runLoopUntil([&] { return dialog() != nullptr; }));
  navigator.pop();  // dismissed
  ASSERT_TRUE(runLoopUntil([&] { return ended; }));
  EXPECT_EQ(sharePage(), nullptr);

  // The second half asks from a page of its own, which can be closed while the navigator stays.
  // The `QPointer` turns null if closing deletes the widget, so the wait below copes with both a
  // hidden and a deleted page.
  QPointer<QWidget> asking = new QWidget;
  platform::runDetached(navigator.push(std::make_unique<platform::ui::PageRoute>(asking.data())));
  ASSERT_TRUE(runLoopUntil([&] { return asking->isVisible(); }));
  ended = false;
  platform::runDetached([](QWidget* from, std::vector<ShareCard> shared, common::SkyBodyPositions& at,
                           bool& done) -> QCoro::Task<> {
    co_await shareCards(from, std::move(shared), at, "Grindelwald");
    done = true;
  }(asking.data(), cards, positions, ended));
  ASSERT_TRUE(runLoopUntil([&] { return dialog() != nullptr; }));
  // Takes the asking page out from under the open picker; `pop()` would close the picker on top
  // instead.
  navigator.removeRoute(*platform::ui::Route::of(asking));
  ASSERT_TRUE(runLoopUntil([&] { return !asking || !asking->isVisible(); }));
  // A real choice, the sun, is made and confirmed, so it is the closed page and not an empty
  // answer that stops the share. The coroutine must still end.
  dialog()->row(1)->click();
  dialog()->shareButton()->click();
  ASSERT_TRUE(runLoopUntil([&] { return ended; }));
  EXPECT_EQ(sharePage(), nullptr) << "the page that asked is gone";
}

TEST_F(CardSharePageTest, ANarrowWindowPutsTheAppBoxUnderThePlace) {
  // The host is destroyed at the end of the test, before the navigator, and Qt then takes it out
  // of its parent's children, so it is not deleted twice.
  QWidget host;
  host.setParent(&navigator);
  // The layout follows the width passed in, not the host's size: 600 gives the narrow banner and
  // 720 the wide one.
  QWidget* narrow = buildCardShareBanner(&navigator, 600, "Lofoten", "14 July 2026", &host);
  EXPECT_EQ(narrow->objectName(), "cardShareBannerNarrow");
  QWidget* wide = buildCardShareBanner(&navigator, 720, "Lofoten", "14 July 2026", &host);
  EXPECT_EQ(wide->objectName(), "cardShareBannerWide");
  EXPECT_EQ(wide->findChild<QWidget*>("cardShareAppBox")->width(), 310);
  EXPECT_EQ(narrow->findChild<QWidget*>("cardShareAppBox")->width(), 330);
  EXPECT_FALSE(narrow->findChild<QLabel*>("cardShareQr")->pixmap().isNull());
}

}  // namespace
}  // namespace orvane::user_data
