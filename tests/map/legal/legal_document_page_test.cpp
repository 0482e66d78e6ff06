/*
 * Drives the page that shows a legal document from an asset: it is pushed on the navigator, loads
 * asynchronously, and ends with either a view of text, table and callout widgets or an error view
 * with a retry button. The tests run the event loop until loading is over and then read the
 * widgets. Others follow links to the URL launcher, close the page during its load, and reach it
 * by route name or from the consent screen. A page is deleted after its route is popped, so the
 * raw pointers held here are good only until then.
 */
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "map/legal/legal_links.h"
#include "platform/core/async.h"
#include "map/legal/ui/legal_blocks_view.h"
#include "map/legal/ui/legal_document_error_view.h"
#include "map/legal/ui/legal_document_page.h"
#include "map/legal/ui/legal_text_view.h"
#include "map/regions/map_view_fixture.h"
#include "map/regions/ui/action_text_button.h"
#include "platform/ui/route_registry.h"
#include "common/widgets/dialogs/legal_documents.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include <QAbstractButton>
#include "map/legal/ui/routes.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/recording_url_launcher.h"

namespace orvane::map {
namespace {

class LegalDocumentPageTest : public testing::MapViewTest {
 protected:
  // Pushes the page for `asset` and waits until its load ends.
  LegalDocumentPage* open(const std::string& asset, std::optional<std::string> title = std::nullopt) {
    auto* page = new LegalDocumentPage(asset, std::move(title));
    // The route takes over the page, so the test must not delete it.
    navigator->push(std::make_unique<platform::ui::PageRoute>(page));
    pump();
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a timeout
    // the caller gets a page that is still loading.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !page->state().loading; }));
    settle();
    return page;
  }

  // The views of a class without its own meta object (findChildren cannot tell them apart).
  template <typename T>
  static std::vector<T*> views(QWidget* root) {
    std::vector<T*> found;
    // Walks the whole subtree, but root itself is not among the results.
    for (QWidget* child : root->findChildren<QWidget*>()) {
      if (auto* view = dynamic_cast<T*>(child)) found.push_back(view);
    }
    return found;
  }

  // Needs the whole text to match. A miss records a failure and returns null, so callers check the
  // pointer before they use it.
  LegalTextView* textShowing(QWidget* root, const QString& text) {
    for (auto* view : root->findChildren<QWidget*>()) {
      auto* textView = dynamic_cast<LegalTextView*>(view);
      if (textView && textView->plainText() == text) return textView;
    }
    ADD_FAILURE() << "no text " << text.toStdString();
    return nullptr;
  }
};

TEST_F(LegalDocumentPageTest, ShowsTheWrapOfTheDocumentWithItsTitle) {
  LegalDocumentPage* page = open("test_legal/sample.html");
  ASSERT_FALSE(page->state().failed);
  EXPECT_EQ(page->titleLabel()->text(), "Sample terms");  // no title element: the h1
  ASSERT_NE(page->blocksView(), nullptr);
  // Only the wrap: the paragraph outside it is not shown.
  for (auto* view : page->findChildren<QWidget*>()) {
    if (auto* text = dynamic_cast<LegalTextView*>(view)) {
      EXPECT_NE(text->plainText(), "Outside the wrap");
    }
  }
  // Line breaks and indentation in the file read as one space.
  LegalTextView* paragraph = textShowing(page, "Read the full text at our site or nowhere.");
  ASSERT_NE(paragraph, nullptr);
  // Both anchors count as links, although "nowhere" has no address that could be opened.
  ASSERT_EQ(paragraph->links().size(), 2u);
  EXPECT_EQ(paragraph->links()[0].href, "https://example.org/terms");
  // List markers are text views of their own, apart from the text of their items.
  for (const char* marker : {"1.", "2.", "3."}) EXPECT_NE(textShowing(page, marker), nullptr);

  const auto tables = views<LegalTableView>(page);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]->columnCount(), 2);
  EXPECT_TRUE(tables[0]->isHeaderRow(0));
  EXPECT_FALSE(tables[0]->isHeaderRow(1));
  // A cell without text still has its text view, so it can be asked for like the others.
  EXPECT_EQ(tables[0]->cell(1, 1)->plainText(), "");
  EXPECT_EQ(views<LegalCalloutBox>(page).size(), 1u);
  EXPECT_TRUE(window->grab().save(snapshotPath("legal_document_sample")));
}

TEST_F(LegalDocumentPageTest, AConfiguredTitleWins) {
  // The title given to the constructor is shown in place of the h1 that the same document yields
  // above.
  EXPECT_EQ(open("test_legal/sample.html", "Terms")->titleLabel()->text(), "Terms");
}

TEST_F(LegalDocumentPageTest, OpensLinksWithAnAddressOnly) {
  orvane::testing::RecordingUrlLauncher launcher;
  LegalDocumentPage* page = open("test_legal/sample.html");
  LegalTextView* paragraph = textShowing(page, "Read the full text at our site or nowhere.");
  ASSERT_NE(paragraph, nullptr);
  const auto clickOn = [&](const QString& word) {
    // Aims one character into the word, since the position of its first character lies right on
    // the edge of the link.
    const int index = static_cast<int>(paragraph->plainText().indexOf(word)) + 1;
    QTest::mouseClick(paragraph, Qt::LeftButton, {}, paragraph->characterPosition(index).toPoint());
  };
  clickOn("our site");
  clickOn("nowhere");
  clickOn("full");
  // Of the three clicks only "our site" opens something: "nowhere" has no address and "full" is
  // plain text.
  ASSERT_EQ(launcher.opened().size(), 1u);
  EXPECT_EQ(launcher.opened()[0].url, "https://example.org/terms");

  orvane::testing::LogCapture log;
  launcher.setSucceeds(false);
  openLegalLink("  https://example.org/private?token=1  ");
  EXPECT_TRUE(log.contains("Open legal link failed: "));
  // The failure is logged without the query of the address, which could hold private values.
  EXPECT_FALSE(log.contains("token"));
  openLegalLink("   ");
  // One from the click and one from the failed attempt, which the launcher records too. The blank
  // address never reached it.
  EXPECT_EQ(launcher.opened().size(), 2u);
}

TEST_F(LegalDocumentPageTest, ShowsTheErrorViewAndLoadsAgainOnRefresh) {
  for (const char* asset : {"test_legal/missing.html", "test_legal/binary.html"}) {
    // A new capture for each asset, so the count of two further down covers only the loads of this
    // page.
    orvane::testing::LogCapture log;
    LegalDocumentPage* page = open(asset);
    EXPECT_TRUE(page->state().failed) << asset;
    EXPECT_EQ(page->blocksView(), nullptr);
    EXPECT_TRUE(page->errorView()->isVisible());
    // With no document to take a title from, the page falls back to this text.
    EXPECT_EQ(page->titleLabel()->text(), "Privacy Policy");
    EXPECT_TRUE(log.contains(std::string("Load legal document ") + asset + " failed: ")) << asset;
    if (std::string(asset).find("missing") != std::string::npos) {
      EXPECT_TRUE(window->grab().save(snapshotPath("legal_document_error")));
    }
    // Refresh runs the load again: a second log line, the error view again.
    page->errorView()->retryButton()->click();
    // Lets the new load get under way. Without it, loading could still be false from the first
    // load and the wait would end at once.
    pump();
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !page->state().loading; }));
    settle();
    EXPECT_TRUE(page->state().failed);
    // Copied once, so that begin() and end() below belong to the same container.
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.starts_with(std::string("Load legal document ") + asset); }),
              2);
    navigator->pop();
    settle();
  }
}

TEST_F(LegalDocumentPageTest, DropsALoadThatEndsAfterThePageClosed) {
  auto* page = new LegalDocumentPage("privacy/privacy_viviz.html");
  navigator->push(std::make_unique<platform::ui::PageRoute>(page));
  // Lets the page appear and begin its work before it is popped, so that there is a load to
  // interrupt.
  pump();
  navigator->pop();
  pump();
  // Whatever the load still does ends without touching the deleted page.
  orvane::testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(200));
}

TEST_F(LegalDocumentPageTest, ThePrivacyPolicyOpensFromItsRouteInBothLanguages) {
  platform::ui::RouteRegistry& registry = navigator->routeRegistry();
  // The routes must be registered before pushNamed can find the page by its name.
  registerLegalRoutes(registry);
  for (const char* document : {"privacy/privacy_viviz.html", "privacy/privacy_viviz_zh.html"}) {
    // The task is left to run on its own, as the test looks at the page and not at the result of
    // the push.
    platform::runDetached(navigator->pushNamed(kLegalDocumentPageRoute, {{"document", document}}));
    pump();
    auto pages = window->findChildren<LegalDocumentPage*>();
    // Exactly one page also proves that the one from the previous pass is gone after its pop.
    ASSERT_EQ(pages.size(), 1u);
    LegalDocumentPage* page = pages[0];
    EXPECT_EQ(page->assetPath(), document);
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return !page->state().loading; }));
    settle();
    EXPECT_FALSE(page->state().failed) << document;
    EXPECT_NE(page->blocksView(), nullptr);
    EXPECT_FALSE(page->titleLabel()->text().isEmpty());
    if (std::string(document).find("_zh") == std::string::npos) {
      EXPECT_EQ(page->titleLabel()->text(), "Orvane Zuzur Privacy Policy");
      EXPECT_TRUE(window->grab().save(snapshotPath("legal_document_privacy")));
    }
    navigator->pop();
    settle();
  }
  // The consent screen's link reaches the page under the same route name.
  EXPECT_STREQ(common::kLegalDocumentRoute, kLegalDocumentPageRoute);
}

TEST_F(LegalDocumentPageTest, TheConsentScreensPolicyButtonOpensThePrivacyPolicy) {
  registerLegalRoutes(navigator->routeRegistry());
  auto* gate = new root::PrivacyGate([] { return new QWidget; });
  navigator->push(std::make_unique<platform::ui::PageRoute>(gate));
  // The consent screen may come up some time after the push, so the loop waits until it exists and
  // is visible.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    pump();
    return gate->consentScreen() != nullptr && gate->consentScreen()->isVisible();
  }));
  // The wait above only records a timeout and goes on, so the pointer is checked before it is
  // used.
  ASSERT_NE(gate->consentScreen(), nullptr);
  gate->consentScreen()->policyButton()->click();
  LegalDocumentPage* page = nullptr;
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    pump();
    const auto pages = window->findChildren<LegalDocumentPage*>();
    // Looked up anew on each turn, because the page appears only some time after the click; null
    // until then keeps the wait going.
    page = pages.empty() ? nullptr : pages.front();
    return page != nullptr && !page->state().loading;
  }));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->assetPath(), "privacy/privacy_viviz.html");
  EXPECT_FALSE(page->state().failed);
}

}  // namespace
}  // namespace orvane::map
