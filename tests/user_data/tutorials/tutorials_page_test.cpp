#include "user_data/tutorials/ui/tutorials_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/recording_url_launcher.h"
#include "support/recording_web_page.h"
#include "support/task_runner.h"
#include "user_data/tutorials/tutorial_service.h"
#include "user_data/tutorials/ui/routes.h"
#include "user_data/tutorials/ui/tutorial_post_page.h"
#include "common/widgets/sheets/sectioned_sheet_header.h"

namespace orvane::user_data {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The older post comes first here, while the page sorts newest first: cards()[0] is "new" and
// cards()[1] is "old".
constexpr const char* kIndex = R"({
  "categories": [{"id": "all", "label": "All"}, {"id": "video", "label": "Videos"}, {"id": "guide", "label": "Guides"}],
  "posts": [
    {"slug": "old", "title": "Star trails", "categoryId": "guide", "category": "Guides", "date": "2026-01-05T10:00:00Z",
     "webUrl": "https://orvane.app/t/old"},
    {"slug": "new", "title": "Milky Way season", "categoryId": "video", "category": "Videos",
     "date": "2026-06-01T10:00:00Z", "webUrl": "https://orvane.app/t/new"}
  ]})";

constexpr const char* kPost = R"({"post": {"slug": "new", "title": "Milky Way season", "categoryId": "video",
  "webUrl": "https://orvane.app/t/new", "html": "<p>Look south.</p>", "youtube": "https://youtu.be/abc"},
  "assetBaseUrl": "https://orvane.app/posts/new"})";

LocalHttpServer::Response json(std::string body, int status = 200) {
  return {.status = status, .headers = {{"Content-Type", "application/json"}}, .body = std::move(body)};
}

class TutorialsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setString(kTutorialsBaseUrlKey, server.baseUrl());
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(720, 900);
    registerTutorialRoutes(navigator.routeRegistry());
    navigator.show();
  }
  // The pages are popped while the navigator, its scope and the server still exist. The preference
  // outlives the fixture, so it is removed lest later tests ask a server that is gone.
  void TearDown() override {
    while (navigator.canPop()) navigator.pop();
    platform::Preferences::instance().remove(kTutorialsBaseUrlKey);
  }
  TutorialsPage* openList() {
    // The navigator is passed as an argument because a coroutine copies its parameters into its
    // own frame. A capture would live in the lambda object, which is destroyed at the end of this
    // statement while the coroutine may still be suspended.
    platform::runDetached([](platform::ui::Navigator* n) -> QCoro::Task<> {
      co_await n->pushNamed(kTutorialsRouteName);
    }(&navigator));
    TutorialsPage* page = nullptr;
    // ASSERT macros need a function that returns void, so a timeout is only recorded here and the
    // page is returned as it stands, possibly null.
    EXPECT_TRUE(runLoopUntil([&] {
      page = dynamic_cast<TutorialsPage*>(navigator.findChild<QWidget*>("tutorialsPage"));
      return page != nullptr && !page->loading();
    }));
    return page;
  }
  // Needs at least one request on record, since back() on an empty list is undefined.
  std::string lastQuery() const { return server.requests().back().query; }

  // Members are destroyed in reverse order, so the server outlives the navigator and its pages.
  LocalHttpServer server;
  platform::ui::Navigator navigator;
};

TEST_F(TutorialsTest, TheServiceAnswerIsCheckedAfterItIsParsed) {
  server.route("GET", "/created", json(R"({"ok": 1})", 201));
  server.route("GET", "/missing", json(R"({"error": "no"})", 404));
  server.route("GET", "/html", {.status = 404, .body = "<html>Not found</html>"});
  server.route("GET", "/list", json("[1, 2]"));
  server.route("GET", "/broken", {.body = std::string("{\"a\": \"\xff\"}")});
  // A 201 with a JSON object is accepted just like a 200.
  EXPECT_EQ(runTask(fetchTutorialJson(server.url("/created"))), nlohmann::json({{"ok", 1}}));
  // Turns the kind of exception into a prefix, so one comparison covers both type and message.
  // Exceptions of other types pass through and fail the test.
  const auto failure = [this](const char* path) -> std::string {
    try {
      runTask(fetchTutorialJson(server.url(path)));
    } catch (const TutorialFormatError& error) {
      return std::string("format: ") + error.what();
    } catch (const nlohmann::json::parse_error&) {
      return "parse error";
    }
    return "no error";
  };
  EXPECT_EQ(failure("/missing"), "format: Tutorial service returned an error.");
  // This is a 404 as well, yet the parse error comes first, because the body is parsed before the
  // status is looked at.
  EXPECT_EQ(failure("/html"), "parse error");
  // The text is valid JSON, but the top level must be an object.
  EXPECT_EQ(failure("/list"), "format: Tutorial service returned invalid data.");
  // The byte FF cannot occur in UTF-8. It is reported as a format error, not a parse error, so the
  // encoding is checked before the parser sees the text.
  EXPECT_EQ(failure("/broken"), "format: The tutorial service's answer is not UTF-8 text.");
}

TEST_F(TutorialsTest, TheListShowsChipsAndPostsAndRequestsByChoice) {
  server.route("GET", "/api/tutorials", json(kIndex));
  TutorialsPage* page = openList();
  ASSERT_NE(page, nullptr);
  // With "all" chosen and nothing typed, neither category nor q is sent.
  EXPECT_EQ(lastQuery(), "locale=en&scope=title");
  ASSERT_EQ(page->categoryChips().size(), 3U);
  // The index has "guide" without "article", so the category is folded but keeps its label.
  EXPECT_EQ(page->categoryChips()[2]->text(), "Guides");
  EXPECT_TRUE(page->categoryChips()[0]->isSelected());
  ASSERT_EQ(page->cards().size(), 2U);
  EXPECT_EQ(page->cards()[0]->title()->text(), "Milky Way season");
  EXPECT_EQ(page->cards()[0]->meta()->text(), "Videos · Jun 1, 2026");
  EXPECT_TRUE(navigator.grab().save(common::testing::snapshotDir() + "/tutorials_list.png"));

  // The selected chip does nothing; another one asks again.
  const int sent = page->requestsSent();
  page->categoryChips()[0]->click();
  EXPECT_EQ(page->requestsSent(), sent);
  page->categoryChips()[1]->click();
  // The count includes the request made on opening, so the first change of category brings it to
  // 2.
  EXPECT_TRUE(runLoopUntil([&] { return server.requestCount("/api/tutorials") == 2; }));
  EXPECT_EQ(lastQuery(), "locale=en&category=video&scope=title");

  // Typing waits 350 ms after the last change; blanks around the word go.
  QTest::keyClicks(page->searchField(), " milky ");
  EXPECT_TRUE(page->clearButton()->isVisible());
  // Seven characters are typed but only one request is expected, the third, because each change
  // starts the wait again.
  EXPECT_TRUE(runLoopUntil([&] { return server.requestCount("/api/tutorials") == 3; }));
  EXPECT_EQ(lastQuery(), "locale=en&category=video&q=milky&scope=title");
  // The scope chip is missing until the page has taken up the search, so the test waits for it.
  // Clicking it changes only the scope and keeps the category and the word.
  ASSERT_TRUE(runLoopUntil([&] { return page->scopeChip() != nullptr; }));
  static_cast<CategoryChip*>(page->scopeChip())->click();
  EXPECT_TRUE(runLoopUntil([&] { return server.requestCount("/api/tutorials") == 4; }));
  EXPECT_EQ(lastQuery(), "locale=en&category=video&q=milky&scope=full");
}

TEST_F(TutorialsTest, EmptyAndFailedListsSayWhyAndRetry) {
  server.route("GET", "/api/tutorials", json(R"({"categories": [], "posts": []})"));
  TutorialsPage* page = openList();
  ASSERT_NE(page->statusView(), nullptr);
  EXPECT_EQ(page->statusView()->message()->text(), "There are no tutorials in this category yet.");
  // An empty list is a valid answer, so there is no retry button. The button is what sets the
  // failed state below apart.
  EXPECT_EQ(page->statusView()->actionButton(), nullptr);
  EXPECT_TRUE(navigator.grab().save(common::testing::snapshotDir() + "/tutorials_empty.png"));

  // A slug must be text, so this answer fails to parse although its status is 200, and it ends in
  // the same message as a lost connection.
  server.route("GET", "/api/tutorials", json(R"({"posts": [{"slug": 3}]})"));
  page->refresh();
  // The status view of the empty list may still be showing at first, so waiting for the view alone
  // could end too early; the button belongs to the failed state.
  ASSERT_TRUE(runLoopUntil([&] { return page->statusView() && page->statusView()->actionButton(); }));
  EXPECT_EQ(page->statusView()->message()->text(), "Couldn't load tutorials. Check your connection and try again.");
  EXPECT_EQ(page->searchField(), nullptr);
  EXPECT_TRUE(navigator.grab().save(common::testing::snapshotDir() + "/tutorials_error.png"));
  server.route("GET", "/api/tutorials", json(kIndex));
  static_cast<QPushButton*>(page->statusView()->actionButton())->click();
  EXPECT_TRUE(runLoopUntil([&] { return page->cards().size() == 2; }));
}

TEST_F(TutorialsTest, APostOpensInTheThemedWebPageAndForeignLinksGoToTheBrowser) {
  server.route("GET", "/api/tutorials", json(kIndex));
  server.route("GET", "/api/tutorials/new", json(kPost));
  // Must exist before the card is clicked: without a web view the post would open in the browser,
  // as a later test shows.
  testing::RecordingWebPages pages;
  testing::RecordingUrlLauncher browser;
  TutorialsPage* page = openList();
  QTest::mouseClick(page->cards()[0], Qt::LeftButton);
  TutorialPostPage* post = nullptr;
  // The post page appears first, and its content and web page follow once the answer is in. The
  // wait therefore covers all of them and the first load.
  ASSERT_TRUE(runLoopUntil([&] {
    post = dynamic_cast<TutorialPostPage*>(navigator.findChild<QWidget*>("tutorialPostPage"));
    return post && post->content() && pages.last() && pages.record->loads == 1;
  }));
  EXPECT_EQ(server.requests().back().query, "locale=en");
  // The page address is the base as given, while the base tag gets a trailing slash.
  EXPECT_EQ(pages.record->url, QUrl("https://orvane.app/posts/new"));
  EXPECT_TRUE(pages.record->html.contains("<base href=\"https://orvane.app/posts/new/\">"));
  EXPECT_TRUE(pages.record->html.contains("/embed/abc?playsinline=1&rel=0"));
  EXPECT_TRUE(pages.record->html.contains("<p>Look south.</p></body></html>"));
  // Receiving the HTML is not enough: the content counts as loaded only when the web page reports
  // the end of its load.
  EXPECT_FALSE(post->content()->loaded());
  pages.last()->finishLoad(true);
  EXPECT_TRUE(post->content()->loaded());

  using platform::web::WebNavigationDecision;
  // A main frame link to another site is stopped in the view and handed to the browser. Video
  // services may open in place, and the false further down marks a subframe, which loads without
  // the browser.
  EXPECT_EQ(pages.last()->navigate(QUrl("https://example.com/x")), WebNavigationDecision::cancel);
  ASSERT_EQ(browser.opened().size(), 1U);
  EXPECT_EQ(browser.opened()[0].url, "https://example.com/x");
  EXPECT_EQ(pages.last()->navigate(QUrl("https://www.youtube.com/watch?v=1")), WebNavigationDecision::allow);
  EXPECT_EQ(pages.last()->navigate(QUrl("https://example.com/frame"), false), WebNavigationDecision::allow);

  // A new text size builds the page again.
  platform::ui::Theme::of(post).setBaseFontSize(17);
  EXPECT_TRUE(runLoopUntil([&] { return pages.record->loads == 2; }));
  EXPECT_TRUE(pages.record->html.contains("font-size:17.0px"));

  // A resource error shows the error state; retry loads once more.
  pages.last()->loadError(QUrl("https://orvane.app/x.png"), "gone");
  ASSERT_NE(post->content()->errorView(), nullptr);
  static_cast<QPushButton*>(post->content()->errorView()->actionButton())->click();
  // Both conditions are needed: the third load must have started and the error must be cleared.
  EXPECT_TRUE(runLoopUntil([&] { return pages.record->loads == 3 && !post->content()->failed(); }));

  // The button opens the post's webUrl, not the asset base the HTML was loaded with.
  post->websiteButton()->click();
  EXPECT_EQ(browser.opened().back().url, "https://orvane.app/t/new");
}

TEST_F(TutorialsTest, AHostileServerGetsNoLocalOriginAndThePageStaysOnTheWeb) {
  server.route("GET", "/api/tutorials", json(kIndex));
  server.route("GET", "/api/tutorials/new", json(R"({"post": {"slug": "new", "title": "Milky Way season",
    "categoryId": "video", "webUrl": "https://orvane.app/t/new", "html": "<p>Look south.</p>"},
    "assetBaseUrl": "file:///home/user/.ssh"})"));
  testing::RecordingWebPages pages;
  testing::RecordingUrlLauncher browser;
  testing::LogCapture log;
  TutorialsPage* page = openList();
  QTest::mouseClick(page->cards()[0], Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return pages.last() && pages.record->loads == 1; }));
  // The refused base falls back to the tutorials site, as with none given.
  EXPECT_EQ(pages.record->url, QUrl(QString::fromStdString(server.baseUrl())));
  EXPECT_TRUE(pages.record->html.contains(QString::fromStdString("<base href=\"" + server.baseUrl() + "/\">")));
  // The log names the post and the scheme of the refused address.
  EXPECT_TRUE(log.contains("[tutorials] the asset base of \"new\" (scheme \"file\") is no web address with a host"));
  pages.last()->finishLoad(true);

  using platform::web::WebNavigationDecision;
  struct Case {
    std::string url;
    bool mainFrame;
    WebNavigationDecision decision;
    bool toBrowser;
  };
  // In the main frame the tutorials site, here the local server, and the video services stay in
  // the view; other http and https addresses go to the browser. Other schemes and addresses
  // without a host are cancelled and not passed on. A subframe may also load foreign web pages and
  // data addresses, but no file.
  const std::vector<Case> cases = {
      {server.baseUrl() + "/t/old", true, WebNavigationDecision::allow, false},
      {"https://www.youtube.com/watch?v=1", true, WebNavigationDecision::allow, false},
      {"http://example.com/x", true, WebNavigationDecision::cancel, true},
      {"https://example.com/x", true, WebNavigationDecision::cancel, true},
      {"file:///etc/passwd", true, WebNavigationDecision::cancel, false},
      {"data:text/html,<script>alert(1)</script>", true, WebNavigationDecision::cancel, false},
      {"javascript:alert(1)", true, WebNavigationDecision::cancel, false},
      {"t/old", true, WebNavigationDecision::cancel, false},
      {"", true, WebNavigationDecision::cancel, false},
      {"http:///t/old", true, WebNavigationDecision::cancel, false},
      {"https://example.com/frame", false, WebNavigationDecision::allow, false},
      {"data:text/html,frame", false, WebNavigationDecision::allow, false},
      {"file:///etc/passwd", false, WebNavigationDecision::cancel, false},
  };
  for (const Case& c : cases) {
    // The launcher keeps its list over all cases, so only the growth belongs to this one.
    const std::size_t opened = browser.opened().size();
    EXPECT_EQ(pages.last()->navigate(QUrl(QString::fromStdString(c.url)), c.mainFrame), c.decision) << c.url;
    EXPECT_EQ(browser.opened().size() - opened, c.toBrowser ? 1U : 0U) << c.url;
  }
}

TEST_F(TutorialsTest, APostThatFailsToLoadOffersARetry) {
  server.route("GET", "/api/tutorials", json(kIndex));
  // The body is valid JSON, so it is the status 500 that makes the load fail.
  server.route("GET", "/api/tutorials/new", json("{}", 500));
  testing::RecordingWebPages pages;
  TutorialsPage* page = openList();
  QTest::mouseClick(page->cards()[0], Qt::LeftButton);
  TutorialPostPage* post = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    post = dynamic_cast<TutorialPostPage*>(navigator.findChild<QWidget*>("tutorialPostPage"));
    return post && post->errorView();
  }));
  EXPECT_TRUE(navigator.grab().save(common::testing::snapshotDir() + "/tutorial_post_error.png"));
  // The route must change before the click, or the retry would meet the same 500. The same page
  // then goes from its error view to the content.
  server.route("GET", "/api/tutorials/new", json(kPost));
  static_cast<QPushButton*>(post->errorView()->actionButton())->click();
  EXPECT_TRUE(runLoopUntil([&] { return post->content() != nullptr; }));
}

TEST_F(TutorialsTest, WithoutAWebViewAPostOpensInTheBrowser) {
  server.route("GET", "/api/tutorials", json(kIndex));
  testing::RecordingUrlLauncher browser;
  TutorialsPage* page = openList();
  // No RecordingWebPages exists here, so there is no web view. The address comes from the index
  // entry alone: no route for this post is set, and the browser opens during the click, without a
  // wait.
  QTest::mouseClick(page->cards()[1], Qt::LeftButton);
  ASSERT_EQ(browser.opened().size(), 1U);
  EXPECT_EQ(browser.opened()[0].url, "https://orvane.app/t/old");
}

TEST(TutorialLocaleTest, LocaleNamesGiveTheServicesCode) {
  struct Case {
    const char* name;
    const char* code;
  };
  // Only Chinese in the Hant script keeps its script. "zh_CN" names none and gives plain "zh", and
  // "sr_Latn_RS" loses both script and region.
  const Case cases[] = {
      {"zh_Hant_TW", "zh-Hant"}, {"zh-Hant", "zh-Hant"}, {"zh_Hans_CN", "zh"}, {"zh_CN", "zh"}, {"zh", "zh"},
      {"iw", "he"},  // deprecated codes become their preferred ones
      {"iw_IL", "he"},           {"in", "id"},           {"ji", "yi"},           {"mo", "ro"},
      {"en_GB", "en"},  // the region is dropped
      {"pt-BR", "pt"},           {"sr_Latn_RS", "sr"},   {"de", "de"},
  };
  for (const Case& c : cases) EXPECT_EQ(tutorialLocaleCodeOfName(c.name), c.code) << c.name;
}

TEST(TutorialMetaLineTest, JoinsCategoryAndDateLeavingOutEmptyParts) {
  const auto summary = [](std::string category, std::string date) {
    // Designated initializers must follow the order in which the fields are declared; fields not
    // named keep their defaults.
    return TutorialSummary{.slug = "s", .title = "t", .date = std::move(date), .category = std::move(category)};
  };
  // The dot stands only between two parts that both have text, so a lone part shows without it.
  EXPECT_EQ(tutorialMetaLine(summary("Guides", "2026-06-01T10:00:00Z"), "en"), "Guides · Jun 1, 2026");
  EXPECT_EQ(tutorialMetaLine(summary("", "2026-06-01T10:00:00Z"), "en"), "Jun 1, 2026");
  EXPECT_EQ(tutorialMetaLine(summary("Guides", ""), "en"), "Guides");
  EXPECT_EQ(tutorialMetaLine(summary("Guides", "last spring"), "en"), "Guides · last spring")
      << "a date that does not parse shows as it is";
  EXPECT_EQ(tutorialMetaLine(summary("", ""), "en"), "");
}

}  // namespace
}  // namespace orvane::user_data
