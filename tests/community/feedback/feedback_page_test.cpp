// The feedback page's state and send flow against a local backend, and the
// page as it looks in its states.
#include "community/feedback/ui/feedback_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QRegularExpression>
#include <memory>
#include <string>

#include "common/backend/backend_settings.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "community/feedback/core/feedback_kinds.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_requests.h"
#include "community/feedback/ports.h"
#include "community/feedback/ui/community_page.h"
#include "community/feedback/ui/open_feedback.h"
#include "community/feedback/ui/ports.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"
#include "root/locales/message_classes.h"
#include "community/feedback/conversation_hooks.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runTask;
using Response = LocalHttpServer::Response;

// Makes an attachment held in memory with the given number of bytes, so that a test can go over
// the size limit. The media type is image/png whatever the name says.
ImageAttachment file(std::string name, std::size_t size = 4) {
  return {.name = std::move(name), .url = "", .bytes = std::string(size, 'x'), .mediaType = "image/png"};
}

// Each test gets a local backend, a window with English texts and its own reply tracker. Tests on
// the page open a FeedbackPage and drive its state; tests on the send flow alone make a
// FeedbackComposerState with their own hooks.
class FeedbackPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
    forgetFeedbackGuestIdentityForTesting();
    // Uploaded files are remembered so that a second send can reuse them. A memory left from
    // another test would hide an upload that a test counts.
    forgetUploadedAttachmentsForTesting();
    // These are the replies for a send that goes well: a first message opens entry E1, a later one
    // is accepted, and the list of posts is empty. A test replaces a route by setting it again.
    server.route("POST", "/parse/functions/submitFeedbackEntry", Response{.body = R"({"result":{"objectId":"E1"}})"});
    server.route("POST", "/parse/functions/postFeedbackMessage", Response{.body = R"({"result":{}})"});
    server.route("POST", "/parse/functions/listFeedbackSubmissions", Response{.body = R"({"result":{"results":[]}})"});
  }
  void TearDown() override {
    // Signing out also ends the session for the tests that follow, some of which need nobody
    // signed in.
    runTask(user_data::accountService().logout());
    forgetFeedbackGuestIdentityForTesting();
    forgetUploadedAttachmentsForTesting();
  }
  void signIn() {
    runTask(user_data::accountService().adoptCloudUser(
        user_data::CloudUser{.objectId = "U1", .username = "ann", .sessionToken = "r:abc"}));
  }
  // Builds the form's input with a new configuration on each call. The fixed files are those the
  // form is opened with; the user's own are added later through the state.
  FeedbackFormPage page(FeedbackType kind = FeedbackType::generalFeedback, std::vector<ImageAttachment> fixed = {}) {
    return {.config = buildFeedbackFormConfig(&window), .kind = kind, .source = "desktop_menu",
            .attachments = std::move(fixed), .tracker = &tracker};
  }
  // The page becomes a child of the window, which deletes it at the end unless the test has done
  // so before.
  FeedbackPage* open(FeedbackFormPage p) {
    auto* view = new FeedbackPage(std::move(p), &window);
    view->resize(420, 560);
    return view;
  }
  // Checks only that the picture could be written; its content is not compared with anything.
  void shoot(QWidget* view, const char* name) {
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/feedback_" + name + ".png"));
  }
  template <typename T>
  T* find(QWidget* view, const char* id) {
    return view->findChild<T*>(id);
  }

  testing::ScopedInMemorySecureStore keyring;
  LocalHttpServer server;
  // A tracker of its own: the application's follows the account into other tests.
  FeedbackReplyTracker tracker{ReplyTrackerSources{
      .ownPosts = []() -> QCoro::Task<std::vector<FeedbackPost>> { co_return std::vector<FeedbackPost>{}; },
      .fetchWatch = []() -> QCoro::Task<CommunityUnreadWatch> { co_return CommunityUnreadWatch{}; },
      .markRead = [](std::string) -> QCoro::Task<> { co_return; },
      .ownerId = []() -> QCoro::Task<std::string> { co_return std::string("guest"); },
      .signedInUserId = [] { return std::string(); }}};
  // Declared last and so destroyed first: pages still open in it go away while the tracker they
  // point to is alive.
  QWidget window;
};

TEST(FeedbackKinds, OfferedKindsAndPublicPosting) {
  using T = FeedbackType;
  // With no configured list the four standard kinds are offered, in this order.
  EXPECT_EQ(offeredFeedbackKinds({}, T::generalFeedback, false),
            (std::vector<T>{T::generalFeedback, T::bugReport, T::featureSuggestion, T::newCardIdea}));
  EXPECT_EQ(offeredFeedbackKinds({}, T::cameraReport, true),
            (std::vector<T>{T::generalFeedback, T::bugReport, T::featureSuggestion, T::newCardIdea, T::cameraReport}));
  // The kind the form was opened with is put at the end when it is not a standard one, here with
  // the flag off.
  EXPECT_EQ(offeredFeedbackKinds({}, T::translationSuggestion, false).back(), T::translationSuggestion);
  // A configured list is taken as it is: neither the opening kind nor the flag adds anything to
  // it.
  EXPECT_EQ(offeredFeedbackKinds({T::bugReport}, T::translationSuggestion, true), (std::vector<T>{T::bugReport}));
  const std::pair<T, bool> publicByKind[] = {{T::generalFeedback, true},     {T::newCardIdea, false},
                                             {T::cameraReport, false},       {T::bugReport, true},
                                             {T::featureSuggestion, true},   {T::translationSuggestion, false}};
  // The second argument overrules the table, so even the kinds marked true are refused once it is
  // set.
  for (const auto& [kind, allowed] : publicByKind) {
    EXPECT_EQ(feedbackAllowsPublicPost(kind, false), allowed) << feedbackTypeCode(kind);
    EXPECT_FALSE(feedbackAllowsPublicPost(kind, true)) << "never with camera details";
  }
  // The community offers three kinds, without the new-card idea, so that one falls back to general
  // feedback while an offered kind stays.
  EXPECT_EQ(communityComposeKind(T::newCardIdea), T::generalFeedback);
  EXPECT_EQ(communityComposeKind(T::featureSuggestion), T::featureSuggestion);
  // An address needs something before the @ and a dot in the part after it, and may hold no space.
  // More than one dot is fine.
  for (const auto& [text, valid] : {std::pair{"a@b.c", true}, std::pair{"a@b", false}, std::pair{"a b@c.d", false},
                                    std::pair{"@b.c", false}, std::pair{"a@b.c.d", true}})
    EXPECT_EQ(isFeedbackEmail(text), valid) << text;
  // The link is the board's address, a slash and the post's id. It exists only when the flag is
  // set and the id is not empty.
  EXPECT_EQ(feedbackPublicLink("https://c.org/p", true, "X1"), "https://c.org/p/X1");
  EXPECT_FALSE(feedbackPublicLink("https://c.org/p", true, ""));
  EXPECT_FALSE(feedbackPublicLink("https://c.org/p", false, "X1"));
}

TEST_F(FeedbackPageTest, AnEmptyMessageIsRequiredAndNothingIsSent) {
  // With a user signed in, the empty request log can only come from the form's own checks and not
  // from the sign-in step.
  signIn();
  FeedbackPage* view = open(page());
  shoot(view, "page_empty");
  runTask(view->state().send());
  EXPECT_EQ(view->state().messageError(), "Required");
  EXPECT_TRUE(server.requests().empty());
  view->state().email = "not an address";
  // The text is now good and only the address is wrong. The next send must clear the old message
  // error before it reports the new one.
  view->state().messageText = "Hi";
  runTask(view->state().send());
  EXPECT_FALSE(view->state().messageError());
  EXPECT_EQ(view->state().emailError(), "Enter a valid email address");
  EXPECT_TRUE(server.requests().empty());
  // The window is never shown, so isVisible would be false for every child. isVisibleTo asks
  // whether the label would show if the page did.
  EXPECT_TRUE(find<QLabel>(view, "feedback-email-error")->isVisibleTo(view));
  shoot(view, "page_error");
}

TEST_F(FeedbackPageTest, SignedOutSendOpensTheAccountPageAndClosingItSendsNothing) {
  int opened = 0;
  testing::ScopedPortFill<FeedbackAccountPagePort> account{feedbackAccountPagePort, [&](FeedbackAccountPagePort& p) {
    p.pushAccountPage = [&opened](const QWidget*) -> QCoro::Task<> {
      ++opened;
      co_return;
    };
  }};
  FeedbackPage* view = open(page());
  view->state().messageText = "Hello";
  // The send stops after the account page because there is still no session. It opens the page
  // once and does not ask again.
  runTask(view->state().send());
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(view->state().conversation());
}

TEST_F(FeedbackPageTest, AttachmentRoomAndLimits) {
  signIn();
  FeedbackPage* view = open(page(FeedbackType::bugReport, {file("f1.png"), file("f2.png")}));
  FeedbackComposerState& state = view->state();
  // The two fixed files count toward the limit: 5 - 2 = 3.
  EXPECT_EQ(state.remainingAttachmentRoom(), 3);
  // Four picked with room for three, the second too large: 1, 3 and 4 are added.
  EXPECT_TRUE(state.addPicked({file("a.png"), file("big.png", 12 * 1024 * 1024), file("c.png"), file("d.png")}));
  // The oversized file is left out before the room is counted. Cutting the picks to three first
  // would have added only a.png and c.png and left room for one more.
  EXPECT_EQ(state.remainingAttachmentRoom(), 0);
  ASSERT_EQ(state.composerAttachments().size(), 5u);
  // The fixed files come first and the picked ones follow in their order: f1, f2, a, c, d. Index 3
  // is therefore c.png.
  EXPECT_EQ(state.composerAttachments()[3]->name, "c.png");
  EXPECT_FALSE(state.addPicked({file("edge.png", 10485760)})) << "exactly 10 MiB is accepted, but no room is left";
  EXPECT_EQ(state.composerAttachments().size(), 5u);
  // Indexes run over the combined list, so 0 is the fixed f1.png, which the user cannot take out.
  state.removeAttachment(0);
  EXPECT_EQ(state.composerAttachments().size(), 5u) << "fixed attachments stay";
  // A second plan replaces the first. The slot lies outside the limit, so it can be filled
  // although no room is left, and the list grows from 5 to 6.
  state.setPlanAttachment(file("one.ruv"));
  state.setPlanAttachment(file("two.ruv"));
  ASSERT_EQ(state.composerAttachments().size(), 6u) << "one plan slot, not counted in the limit";
  EXPECT_EQ(state.composerAttachments().back()->name, "two.ruv");
  // The plan stands after the five files, at index 5, and unlike a fixed file it can be removed.
  state.removeAttachment(5);
  EXPECT_EQ(state.composerAttachments().size(), 5u);
  shoot(view, "page_normal");
}

TEST_F(FeedbackPageTest, FirstMessageOpensTheEntryNextOnesSendOnlyNewFiles) {
  signIn();
  // The server gives each upload a new name, here with "s_" before it, so the later check can tell
  // the stored name from the local one.
  for (const char* name : {"f1.png", "f2.png", "n.png"})
    server.route("POST", std::string("/parse/files/") + name,
                 Response{.status = 201, .body = json{{"name", std::string("s_") + name}, {"url", "u"}}.dump()});
  FeedbackPage* view = open(page(FeedbackType::bugReport, {file("f1.png"), file("f2.png")}));
  FeedbackComposerState& state = view->state();
  state.messageText = "  The map is slow  ";
  // With no conversation yet, this send uploads both files and then opens the entry. The id E1 of
  // the reply becomes the conversation's id.
  runTask(state.send());
  ASSERT_TRUE(state.conversation());
  EXPECT_EQ(state.conversation()->objectId, "E1");
  // The text is trimmed before it is sent and kept.
  EXPECT_EQ(state.conversation()->idea, "The map is slow");
  EXPECT_EQ(state.conversation()->attachments.size(), 2u);
  EXPECT_TRUE(state.changed());
  EXPECT_TRUE(state.messageText.empty());
  // The log holds the uploads as well, so the request is looked up by its path and not by its
  // position.
  const auto entry = std::find_if(server.requests().begin(), server.requests().end(),
                                  [](const auto& r) { return r.path == "/parse/functions/submitFeedbackEntry"; });
  ASSERT_NE(entry, server.requests().end());
  EXPECT_EQ(json::parse(entry->body)["attachments"].size(), 2u);
  EXPECT_EQ(json::parse(entry->body)["type"], "bug_report");

  EXPECT_TRUE(state.composerAttachments().empty()) << "fixed files go only with the first message";
  state.addPicked({file("n.png")});
  state.messageText = "More";
  // The state now has a conversation, so the same call posts a message to it instead of opening a
  // second entry.
  runTask(state.send());
  const auto post = std::find_if(server.requests().begin(), server.requests().end(),
                                 [](const auto& r) { return r.path == "/parse/functions/postFeedbackMessage"; });
  ASSERT_NE(post, server.requests().end());
  const json body = json::parse(post->body);
  // The follow-up is tied to the entry by the id the first reply gave.
  EXPECT_EQ(body["ideaId"], "E1");
  ASSERT_EQ(body["attachments"].size(), 1u);
  // The message refers to the file by the name the server gave it, not by the local n.png.
  EXPECT_EQ(body["attachments"][0]["name"], "s_n.png");
  // The thread holds only the follow-up, since the opening text is kept in the conversation's idea
  // field.
  ASSERT_EQ(state.conversation()->thread.size(), 1u) << "the local copy is kept: the server lists none yet";
  EXPECT_EQ(state.conversation()->status, "answered");
  shoot(view, "page_conversation");
}

TEST_F(FeedbackPageTest, SendAnywayDropsTheFailedFileAndSendsTheRest) {
  signIn();
  server.route("POST", "/parse/files/ok.png", Response{.status = 201, .body = R"({"name":"s_ok","url":"u"})"});
  // One upload succeeds and one is refused, so the send has to stop and ask before any entry is
  // made.
  server.route("POST", "/parse/files/bad.png", Response{.status = 413, .body = "too large"});
  FeedbackPage* view = open(page());
  int asked = 0;
  FeedbackComposerState& state = view->state();
  state.addPicked({file("ok.png"), file("bad.png")});
  state.messageText = "Two files";
  // The dialog's choice comes through the hook of the page; the test's hook
  // accepts at once.
  FeedbackComposerState accepting(page(), {.askSendWithoutFailed = [&asked](const FeedbackAttachmentUploadException& e)
                                               -> QCoro::Task<bool> {
                                             // The hook is called once for the failed file and is
                                             // told its name. Answering true means to go on
                                             // without that file.
                                             ++asked;
                                             EXPECT_EQ(e.attachmentName(), "bad.png");
                                             co_return true;
                                           }});
  accepting.addPicked({file("ok.png"), file("bad.png")});
  accepting.messageText = "Two files";
  runTask(accepting.send());
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(accepting.conversation());
  // The entry is opened with the one file that was uploaded; the refused one is gone from the
  // message.
  ASSERT_EQ(accepting.conversation()->attachments.size(), 1u);
  EXPECT_EQ(accepting.conversation()->attachments[0].name, "ok.png");
  EXPECT_EQ(server.requestCount("/parse/files/ok.png"), 1u) << "uploaded once, reused on the second round";
  // Declined (here: no dialog answer), nothing is sent and everything stays.
  FeedbackComposerState declining(page(), {});
  // Without a hook nobody can agree to drop the file, and that counts as a no. Text and file stay
  // in the composer for another try.
  declining.addPicked({file("bad.png")});
  declining.messageText = "x";
  runTask(declining.send());
  EXPECT_FALSE(declining.conversation());
  EXPECT_EQ(declining.composerAttachments().size(), 1u);
  EXPECT_EQ(declining.messageText, "x");
}

TEST_F(FeedbackPageTest, AFailedSendShowsTheMessageAndKeepsTheText) {
  signIn();
  server.route("POST", "/parse/functions/submitFeedbackEntry", Response{.status = 500, .body = "down"});
  std::vector<QString> shown;
  // The hook collects the messages the page would show, so their number and wording can be checked
  // without a window.
  FeedbackComposerState state(page(), {.showMessage = [&shown](const QString& text) { shown.push_back(text); }});
  state.messageText = "Hello";
  runTask(state.send());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "The server rejected the request (HTTP 500).");
  EXPECT_EQ(state.messageText, "Hello");
  // The flag must fall after a failure as well, or the controls would stay off and the user could
  // not try again.
  EXPECT_FALSE(state.sending());
  // The status is 200 now, but the reply has no objectId. Without an id there is no conversation
  // to go on with, so it counts as a failure and gets the general text, not the one with a status.
  server.route("POST", "/parse/functions/submitFeedbackEntry", Response{.body = R"({"result":{}})"});
  runTask(state.send());
  EXPECT_EQ(shown.back(), "Couldn't send your feedback. Please try again later.") << "Feedback ID was not returned.";
}

TEST_F(FeedbackPageTest, WhileSendingTheControlsStop) {
  signIn();
  // The delay keeps the request open long enough to look at the page while the send is still
  // running.
  server.route("POST", "/parse/functions/submitFeedbackEntry",
               Response{.body = R"({"result":{"objectId":"E1"}})", .delay = std::chrono::milliseconds(400)});
  FeedbackPage* view = open(page());
  view->state().messageText = "Hello";
  // A QCoro task starts running when it is called and goes on until its first wait. The sending
  // flag can therefore be checked on the next line, before any event loop runs.
  auto sending = view->state().send();
  EXPECT_TRUE(view->state().sending());
  EXPECT_FALSE(find<QToolButton>(view, "feedback-chat-send")->isEnabled());
  EXPECT_FALSE(find<QPlainTextEdit>(view, "feedback-chat-input")->isEnabled());
  shoot(view, "page_sending");
  // The task is run to its end here, both to see the controls come back and to have no send left
  // open when the page goes.
  runTask(std::move(sending));
  EXPECT_TRUE(find<QToolButton>(view, "feedback-chat-send")->isEnabled());
}

TEST_F(FeedbackPageTest, OpenFeedbackPushesTheFeedbackPageAndTheMenusEntryTheBoard) {
  // As start-up fills it (the community module).
  testing::ScopedPortFill<FeedbackFormPagePort> pages{feedbackFormPagePort, [](FeedbackFormPagePort& p) {
    p.buildPage = [](FeedbackFormPage page) -> QWidget* { return new FeedbackPage(std::move(page)); };
  }};
  platform::ui::Navigator navigator(&window);
  auto* home = new QWidget;
  navigator.resize(420, 600);
  auto shown = navigator.push(std::make_unique<platform::ui::PageRoute>(home));
  // The menu's entry opens the community page by its route name.
  auto* board = new QWidget;
  // The route is found by name in this navigator's registry, so the test can put a plain widget
  // where the real community page would be.
  navigator.routeRegistry().add(kCommunityPageRoute, [board](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(board);
  });
  // A request with nothing filled in goes to the board and not to the form.
  auto toBoard = openFeedback(home, FeedbackRequest{});
  EXPECT_EQ(navigator.currentRoute()->page(), board);
  navigator.pop();
  // Run to its end only after the pop, so that it can finish even if it waits for the page to
  // close.
  runTask(std::move(toBoard));
  EXPECT_EQ(navigator.currentRoute()->page(), home);

  // A request that names a kind, a text and a source opens the form itself, and all three must
  // reach its state.
  auto opening = openFeedback(home, FeedbackRequest{.kind = FeedbackType::newCardIdea,
                                                    .prefilledText = "A tide card", .source = "desktop_menu"});
  auto* page = dynamic_cast<FeedbackPage*>(navigator.currentRoute()->page());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state().selectedKind(), FeedbackType::newCardIdea);
  EXPECT_EQ(page->state().page().source, "desktop_menu");
  EXPECT_EQ(page->state().messageText, "A tide card");
  // This follows from the kind: feedbackAllowsPublicPost refuses a new-card idea whatever the
  // configuration says.
  EXPECT_FALSE(page->state().allowsPublicPost()) << "no public posting for a new-card idea";
  navigator.pop();
  runTask(std::move(opening));
}

TEST_F(FeedbackPageTest, AnInputHintAsGuideEndsInOneFullStop) {
  FeedbackPage* view = open(page(FeedbackType::cameraReport));
  // The whole text is compared, so both a missing full stop and a doubled one would fail.
  const QString guide = view->findChild<QLabel*>("feedback-chat-guide")->text();
  EXPECT_EQ(guide, "Describe the camera issue, what you expected, and how to reproduce it.");
}

TEST_F(FeedbackPageTest, ANewConversationStartsWithTopicsCameraAndSignInAndAPublicOneShowsItsLink) {
  FeedbackFormPage p = page(FeedbackType::cameraReport);
  // The camera details travel with the page and make it show their own card, apart from the chosen
  // kind.
  p.camera = FeedbackCameraDetails{.brand = "Sony", .model = "A7 IV"};
  FeedbackPage* view = open(std::move(p));
  // The pattern ends in a dash, so it finds the single topic buttons and not the
  // "feedback-chat-topics" box around them.
  const auto chips = view->findChildren<QPushButton*>(QRegularExpression("^feedback-chat-topic-"));
  // Four standard kinds and the camera report the page was opened with make five.
  ASSERT_EQ(chips.size(), 5);
  EXPECT_TRUE(view->findChild<QPushButton*>("feedback-chat-topic-camera_report")->isChecked());
  EXPECT_NE(view->findChild<QWidget*>("feedback-camera-details"), nullptr);
  EXPECT_NE(view->findChild<QWidget*>("feedback-sign-in-card"), nullptr) << "nobody is signed in";
  // Each button's name ends in the code of its kind, and a click goes through to the state's
  // selected kind.
  view->findChild<QPushButton*>("feedback-chat-topic-bug_report")->click();
  EXPECT_EQ(view->state().selectedKind(), FeedbackType::bugReport);
  EXPECT_EQ(view->findChild<QLabel*>("feedback-title")->toolTip(), "Send Feedback");
  shoot(view, "page_camera_report");
  delete view;

  signIn();
  platform::Preferences::instance().setString(kFeedbackCommunityUrlKey, "https://board.example/p");
  FeedbackFormPage shown = page();
  shown.config = buildFeedbackFormConfig(&window);
  // A page given a post starts inside that conversation. The post is public, which the link needs
  // besides the board's address set above.
  shown.post = FeedbackPost{.objectId = "S5", .type = "bug_report", .idea = "Shared", .isPublic = true, .mine = true};
  FeedbackPage* conversation = open(std::move(shown));
  ASSERT_NE(conversation->findChild<QWidget*>("feedback-chat-public-link"), nullptr);
  // The shown address is the board's with a slash and S5 added, and with the scheme left off.
  EXPECT_EQ(conversation->findChild<QLabel*>("feedback-chat-public-link-address")->toolTip(), "board.example/p/S5");
  EXPECT_EQ(conversation->findChild<QWidget*>("feedback-sign-in-card"), nullptr);
  EXPECT_EQ(conversation->findChild<QWidget*>("feedback-chat-topics"), nullptr) << "no chooser inside a conversation";
  // Inside a conversation the title names the kind of the post instead of the general "Send
  // Feedback".
  EXPECT_EQ(conversation->findChild<QLabel*>("feedback-title")->toolTip(), "Bug");
  EXPECT_NE(conversation->findChild<QWidget*>("feedback-watch"), nullptr) << "the thread's watch action in the bar";
  // The preference is shared by the process and would give later tests a board address they do not
  // expect.
  platform::Preferences::instance().remove(kFeedbackCommunityUrlKey);
  delete conversation;
}

TEST_F(FeedbackPageTest, TheAddButtonAsksForTheSourceAndRunsItsAction) {
  platform::ui::Navigator navigator(&window);
  navigator.resize(420, 600);
  FeedbackFormPage p = page();
  int picks = 0;
  // Takes the place of the system's file dialog. The limit passed in is the room left, which is
  // the full 5 for an empty composer.
  p.config.pickFiles = [&](const QWidget*, int limit) -> QCoro::Task<std::vector<ImageAttachment>> {
    ++picks;
    EXPECT_EQ(limit, 5);
    co_return std::vector<ImageAttachment>{file("notes.txt")};
  };
  auto* view = new FeedbackPage(std::move(p));
  auto shownPage = navigator.push(std::make_unique<platform::ui::PageRoute>(view));
  view->findChild<QToolButton*>("feedback-chat-add")->click();
  // The chooser is looked for under the navigator, as it lies above the page and is not part of
  // it. The click only starts the work, so the event loop has to run until the button exists.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return navigator.findChild<QToolButton*>("feedback-attach-file"); }));
  navigator.findChild<QToolButton*>("feedback-attach-file")->click();
  // The file arrives only after the chooser has closed and the picker's task has finished, so this
  // waits on the state and not on a widget.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->state().composerAttachments().size() == 1; }));
  EXPECT_EQ(picks, 1);
  EXPECT_NE(view->findChild<QWidget*>("feedback-chat-attachment-0"), nullptr);
  EXPECT_NE(view->findChild<QToolButton*>("feedback-chat-remove-0"), nullptr) << "added by the user: removable";
  // The number in the button's name is the attachment's place in the list, the same index that
  // removeAttachment takes.
  view->findChild<QToolButton*>("feedback-chat-remove-0")->click();
  EXPECT_TRUE(view->state().composerAttachments().empty());
}

TEST_F(FeedbackPageTest, ListModeOpensAConversationAndGoesBackToTheList) {
  // The post's own text is its idea; the thread holds only what came after, here one answer from
  // the admin side.
  const json post = {{"objectId", "S1"}, {"type", "bug_report"}, {"idea", "Crash on start"},
                     {"createdAt", "2024-05-01T10:00:00.000Z"}, {"mine", true},
                     {"thread", json::array({{{"from", "admin"}, {"text", "Which version?"}, {"at", "2024-05-01T11:00:00.000Z"}}})}};
  // Set before the page is opened, because in list mode the page loads the posts on its own and
  // would otherwise get the fixture's empty list.
  server.route("POST", "/parse/functions/listFeedbackSubmissions",
               Response{.body = json{{"result", {{"results", json::array({post})}}}}.dump()});
  FeedbackFormPage p = page();
  p.listMode = true;
  FeedbackPage* view = open(std::move(p));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->findChild<QWidget*>("feedback-conversation-S1"); }));
  EXPECT_TRUE(view->state().listMode());
  EXPECT_EQ(view->findChild<QLabel*>("feedback-title")->text(), "Your submissions");
  EXPECT_FALSE(view->findChild<QWidget*>("feedback-chat-send")->isVisibleTo(view)) << "no composer below the list";
  view->show();
  QApplication::processEvents();
  shoot(view, "list_mode");
  view->state().openConversation(view->state().submissions().front());
  EXPECT_FALSE(view->state().listMode());
  // The id of the open post is kept outside the page, where other parts of the application can
  // read it. It has to follow each change between list and conversation.
  EXPECT_EQ(openFeedbackPostId().value(), "S1");
  EXPECT_TRUE(view->findChild<QWidget*>("feedback-back-to-list")->isVisibleTo(view));
  EXPECT_TRUE(view->findChild<QWidget*>("feedback-chat-send")->isVisibleTo(view));
  // One bubble is the post's idea and the other the single answer in the thread.
  EXPECT_EQ(view->findChildren<QWidget*>("feedback-chat-bubble").size(), 2);

  // A reply for the open post, the page on top: it is fetched and shown.
  json answered = post;
  answered["thread"].push_back({{"from", "admin"}, {"text", "Fixed in 2.2"}, {"at", "2024-05-02T09:00:00.000Z"}});
  server.route("POST", "/parse/functions/getFeedbackConversation", Response{.body = json{{"result", answered}}.dump()});
  // Answered as well, so that a read mark sent for the open conversation does not meet an unknown
  // route.
  server.route("POST", "/parse/functions/markFeedbackRead", Response{.body = R"({"result":{}})"});
  // There is no navigator in this test to tell whether the page is on top, so the answer is given
  // by hand.
  view->state().setShownOnTop([] { return true; });
  // The check wants both the page on top and the same post: S1 passes and another id does not.
  EXPECT_TRUE(isConversationVisible("S1"));
  EXPECT_FALSE(isConversationVisible("other"));
  // The announcement carries only the id. The page fetches the conversation itself, and the thread
  // grows from one answer to two.
  announceFeedbackReply("S1");
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->state().conversation()->thread.size() == 2; }));

  // Back in the foreground with the conversation on top: it is loaded again.
  answered["thread"].push_back({{"from", "admin"}, {"text", "Also in 2.3"}, {"at", "2024-05-03T09:00:00.000Z"}});
  server.route("POST", "/parse/functions/getFeedbackConversation", Response{.body = json{{"result", answered}}.dump()});
  auto& lifecycle = platform::services::AppLifecycle::instance();
  // The reload comes with the return to the foreground, so the state has to go to hidden first. It
  // ends in resumed, which leaves the shared lifecycle in the foreground for other tests.
  lifecycle.report(platform::services::AppLifecycleState::hidden);
  lifecycle.report(platform::services::AppLifecycleState::resumed);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return view->state().conversation()->thread.size() == 3; }));

  runTask(view->state().backToList());
  EXPECT_TRUE(view->state().listMode());
  EXPECT_EQ(openFeedbackPostId().value(), std::nullopt);
  // The page still says it is on top, so this false comes from having no open conversation.
  EXPECT_FALSE(isConversationVisible("S1"));
  // Deleted by hand and not left to the window, since the next line looks at what the page leaves
  // behind.
  delete view;
  EXPECT_FALSE(visibleConversationCheck()) << "the page removes its own check";
}

TEST_F(FeedbackPageTest, SigningOutWithAConversationOpenGoesBackToTheListAndEmptiesTheComposer) {
  signIn();
  FeedbackFormPage p = page();
  // The page is opened straight on the post and not from a list, yet signing out must still lead
  // to the list.
  p.post = FeedbackPost{.objectId = "S9", .type = "bug_report", .idea = "Mine", .mine = true};
  FeedbackPage* view = open(std::move(p));
  view->state().messageText = "half written";
  EXPECT_EQ(openFeedbackPostId().value(), "S9");
  runTask(user_data::accountService().logout());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !view->state().conversation(); }))
      << "the account's change is told once the loop runs";
  EXPECT_TRUE(view->state().listMode());
  // The unsent words were written under the account that has left, so they must not stay for
  // whoever comes next.
  EXPECT_TRUE(view->state().messageText.empty());
  EXPECT_EQ(openFeedbackPostId().value(), std::nullopt);
  // Going back to the list starts a new load. Waiting for it lets the request finish while the
  // page and the server still exist.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !view->state().submissionsLoading(); }));
  delete view;
}

}  // namespace
}  // namespace orvane::community
