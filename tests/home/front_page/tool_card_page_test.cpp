/*
 * Shows tool-card pages in a real window and counts the card frames inside, to prove that a page
 * ends up in exactly one frame whether it is plain, is itself a card, or builds its card only when
 * shown. Each case makes an entry, and a shared helper shows it, lets the layout settle and saves
 * a snapshot.
 */
#include "home/front_page/ui/tool_card_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

#include "common/widgets/cards/section_card.h"
#include "common/widgets/cards/tool_card_frame.h"
#include "home/front_page/tool_card_entry.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"

namespace orvane::home {
namespace {

// A page that builds its card when first shown, as pages whose messages come
// from the view tree they join do.
class CardOnShowPage : public QWidget {
 protected:
  // Qt sends a show event each time the widget is shown again, so the flag keeps a second card and
  // layout from being added.
  void showEvent(QShowEvent* event) override {
    if (!built_) {
      built_ = true;
      auto* layout = new QVBoxLayout(this);
      layout->addWidget(common::buildSectionCard({new QLabel("Frame rate")}, {.title = "Hyperlapse"}, this));
    }
    QWidget::showEvent(event);
  }

 private:
  bool built_ = false;
};

// The beta stage gives the frame a badge to show, which the tests look for.
ToolCardEntry betaEntry(std::function<QWidget*()> page) {
  ToolCardEntry entry;
  entry.id = "hyperlapse_calculator";
  entry.page = std::move(page);
  entry.title = [](const common::AppLocalizations&) { return std::string("Hyperlapse"); };
  entry.releaseStatus = ReleaseStage::beta;
  return entry;
}

// The page is shown in a window with the root's messages and returns its card frames.
QList<common::ToolCardFrame*> framesOfShownPage(QWidget& window, const ToolCardEntry& entry, const QString& png) {
  // The messages are put on the window before the page is created as its child.
  root::provideRootLocalization(&window);
  window.resize(480, 600);
  auto* page = new ToolCardPage(entry, &window);
  page->resize(480, 600);
  window.show();
  // The badge's margin reaches the card's height through a posted layout request.
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(window.grab().save(folder + "/" + png));
  // Searches all levels, so a frame nested in another counts as two. The frames belong to the
  // window, so the pointers last only as long as it does.
  return page->findChildren<common::ToolCardFrame*>();
}

TEST(ToolCardPageTest, FramesAPlainPageOnceAndACardPageNotAgain) {
  root::installL10nPorts();
  QWidget plainWindow;
  const ToolCardEntry plain = betaEntry([] { return new QLabel("Sky clarity tonight: 82 %"); });
  const auto plainFrames = framesOfShownPage(plainWindow, plain, "tool_card_page_plain.png");
  ASSERT_EQ(plainFrames.size(), 1) << "a page without a card of its own stands in one";
  EXPECT_NE(plainFrames.front()->badge(), nullptr);

  QWidget cardWindow;
  const ToolCardEntry card = betaEntry([] {
    return common::buildSectionCard({new QLabel("Track distance")}, {.title = "Hyperlapse", .infoText = "Help"});
  });
  const auto cardFrames = framesOfShownPage(cardWindow, card, "tool_card_page_card.png");
  ASSERT_EQ(cardFrames.size(), 1) << "a page that is a card is not put in a second one";
  EXPECT_NE(cardFrames.front()->badge(), nullptr) << "the page's own card shows the release stage";

  QWidget laterWindow;
  const ToolCardEntry later = betaEntry([] { return new CardOnShowPage; });
  // The card does not exist until the window is shown, so the framing has to cope with one that
  // appears late.
  EXPECT_EQ(framesOfShownPage(laterWindow, later, "tool_card_page_card_on_show.png").size(), 1)
      << "nor is a page that builds its card when shown";
}

}  // namespace
}  // namespace orvane::home
