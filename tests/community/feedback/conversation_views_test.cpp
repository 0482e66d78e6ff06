// The conversation views: the timeline and its bubbles, the message actions
// with their dialogs and requests, the gallery and the submissions list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "common/backend/backend_settings.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "community/feedback/core/feedback_submit_error.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/ui/attachment_gallery.h"
#include "community/feedback/ui/chat_timeline_view.h"
#include "community/feedback/ui/gallery_image_viewer.h"
#include "community/feedback/ui/linkified_message_text.h"
#include "community/feedback/ui/message_actions.h"
#include "community/feedback/ui/submissions_list.h"
#include "community/feedback/ui/upload_failed_dialog.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::community {
namespace {

using base::DateTime;
using nlohmann::json;
using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;

// Encodes a 60 by 40 picture of one colour. The bytes are a real PNG, so the views can decode
// them.
std::string pngBytes(QColor colour) {
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Runs the views against a local HTTP server and an in-memory secure store, so the tests can
// script answers and read requests back. Messages and opened links are recorded in shown and
// opened. Members are destroyed in reverse order: the window, with the timelines parented to it,
// goes while the server and the store still exist.
class ConversationViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    // Preferences is one object for the whole process, while the server is new for each test, so
    // endpoint and keys are written again every time, before the configuration is built.
    auto& prefs = platform::Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, server.baseUrl() + "/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
    // The guest identity is dropped both here and in TearDown, so that one left by an earlier test
    // is not carried over.
    forgetFeedbackGuestIdentityForTesting();
    config = buildFeedbackFormConfig(&window);
    config.showMessage = [this](const QWidget*, const QString& text) { shown << text; };
    config.openLink = [this](const std::string& address) { opened.push_back(address); };
  }
  void TearDown() override { forgetFeedbackGuestIdentityForTesting(); }
  void shoot(QWidget* view, const QString& name, QSize size = {420, 560}) {
    view->resize(size);
    view->show();
    QApplication::processEvents();
    const QImage image = view->grab().toImage();
    EXPECT_TRUE(image.save(common::testing::snapshotDir() + "/conversation_" + name + ".png"));
  }
  // The sample thread, which the tests index by position: 0 is the opening message, 1 an own
  // message with files, 2 the team's, 3 an own reply on the next day. Changing the order or the
  // times changes the expected runs, date chips and radii.
  std::vector<ChatTimelineMessage> conversation() {
    const DateTime day = DateTime::local(2024, 5, 1, 9, 0);
    // The opening message has no messageId, while the own replies carry m1 and m2. One attachment
    // brings its bytes and the other only an address, which covers both ways of giving its
    // content.
    return {
        {.text = "The tide card shows yesterday's times, see https://orvane.app/help.", .time = day, .opening = true,
         .editable = true, .own = true},
        {.text = "", .time = day.add(base::Duration::minutes(2)),
         .attachments = {{.name = "screen.png", .url = "", .bytes = pngBytes(QColor("#4a90d9"))},
                         {.name = "0123456789abcdef0123456789ABCDEF_" + feedbackUploadFileName("Crash log \u00FC.txt"),
                          .url = "https://files.example/log.txt"}},
         .messageId = "m1", .editable = true, .edited = true, .own = true},
        {.staff = true, .text = "Thanks! Which version is it?", .time = day.add(base::Duration::hours(3))},
        {.text = "2.1, on the desktop", .time = DateTime::local(2024, 5, 2, 8, 15), .messageId = "m2", .editable = true,
         .own = true},
    };
  }

  testing::ScopedInMemorySecureStore keyring;
  LocalHttpServer server;
  QWidget window;
  FeedbackFormConfig config;
  QStringList shown;
  std::vector<std::string> opened;
};

TEST_F(ConversationViewsTest, TheTimelineDrawsRunsBubblesAndDateChips) {
  auto* timeline = new ChatTimeline(config, conversation(), std::nullopt, {}, &window);
  // The first three messages fall on one local day and the fourth on the next, so four messages
  // make two chips.
  EXPECT_EQ(timeline->findChildren<QLabel*>("feedback-chat-date").size(), 2) << "one chip per local day";
  const auto bubbles = timeline->findChildren<ChatBubble*>("feedback-chat-bubble");
  ASSERT_EQ(bubbles.size(), 4);
  // The first two messages form a run by the same author. Compared with the first, the later one
  // has its second radius cut from 18 to 6 as well. The team's message is a run of its own.
  EXPECT_EQ(bubbles[0]->cornerRadii(), (std::array<int, 4>{18, 18, 18, 6})) << "own first of its run";
  EXPECT_EQ(bubbles[1]->cornerRadii(), (std::array<int, 4>{18, 6, 18, 6})) << "own later message";
  EXPECT_EQ(bubbles[2]->cornerRadii(), (std::array<int, 4>{6, 18, 18, 18})) << "the team's, last of its run";
  QStringList metas;
  for (QLabel* meta : timeline->findChildren<QLabel*>("feedback-chat-meta")) metas << meta->text();
  // Four bubbles make three time lines: the first message opens a run and is not edited, so it has
  // none. metas[0] therefore belongs to the second message, the edited one.
  ASSERT_EQ(metas.size(), 3) << "no time under the first of a run, unless edited";
  EXPECT_TRUE(metas[0].endsWith(" \u00B7 Edited")) << metas[0].toStdString();
  EXPECT_EQ(timeline->findChildren<QLabel*>("feedback-chat-author").size(), 1);
  EXPECT_EQ(timeline->findChildren<QLabel*>("feedback-team-avatar").size(), 1);
  EXPECT_EQ(timeline->findChildren<QToolButton*>("feedback-attachment-thumb-0").size(), 1);
  // Images and files are numbered apart: the log is the second attachment of its message but is
  // file-0, as the first one shown as a chip. Its stored name starts with 32 hex digits and an
  // underscore, which the tool tip leaves out.
  auto* chip = timeline->findChild<QToolButton*>("feedback-attachment-file-0");
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->toolTip(), QString::fromUtf8("Crash log \u00FC.txt")) << "the store's prefix and the upload's encoding undone";
  chip->click();
  EXPECT_EQ(opened, std::vector<std::string>{"https://files.example/log.txt"});
  shoot(timeline, "conversation_normal");

  // With no messages the timeline still draws one bubble, the welcome text, so an empty list does
  // not mean an empty view.
  auto* welcome = new ChatTimeline(config, {}, std::nullopt, {new QLabel("Topic chips")}, &window);
  const auto intro = welcome->findChildren<ChatBubble*>("feedback-chat-bubble");
  ASSERT_EQ(intro.size(), 1) << "the team's welcome message";
  EXPECT_TRUE(welcome->findChild<QLabel*>("feedback-message-text")->text().startsWith("Hi! Tell us"));
  shoot(welcome, "conversation_empty");

  std::vector<ChatTimelineMessage> broken = {{.text = "Two photos", .time = DateTime::local(2024, 5, 3, 10, 0),
                                              .attachments = {{.name = "bad.png", .url = "", .bytes = std::string("nope")},
                                                              {.name = "ok.png", .url = "", .bytes = pngBytes(Qt::darkGreen)}},
                                              .own = true}};
  auto* failed = new ChatTimeline(config, broken, std::nullopt, {}, &window);
  const auto thumbs = failed->findChildren<QToolButton*>();
  int brokenTiles = 0;
  // A button without the broken property yields an invalid QVariant, which reads as false, so
  // other tool buttons in the timeline do not disturb the count.
  for (QToolButton* thumb : thumbs) brokenTiles += thumb->property("broken").toBool() ? 1 : 0;
  EXPECT_EQ(brokenTiles, 1) << "the other thumbnail is unaffected";
  shoot(failed, "conversation_error", {420, 260});
}

TEST_F(ConversationViewsTest, LinksOpenThroughTheConfiguration) {
  // The full stop after the first address ends the sentence and is not part of the link, and https
  // is put in front since the text names no scheme. The second link is only counted; its address
  // is not checked.
  LinkifiedMessageText text("Read www.orvane.app. Or mail info@www.x", config);
  ASSERT_EQ(text.linkAddresses().size(), 2);
  EXPECT_EQ(text.linkAddresses()[0], "https://www.orvane.app");
  // The link target is an index into linkAddresses, not the address itself: "0" opens entry 0.
  // Emitting the signal by hand spares the test from hitting the link's exact pixels.
  emit text.linkActivated("0");
  EXPECT_EQ(opened, std::vector<std::string>{"https://www.orvane.app"});
  LinkifiedMessageText plain("No links here", config);
  EXPECT_TRUE(plain.linkAddresses().isEmpty());
  // Plain format keeps Qt from reading angle brackets or ampersands typed in a message as markup.
  EXPECT_EQ(plain.textFormat(), Qt::PlainText);
}

TEST_F(ConversationViewsTest, SheetAndDialogsOfferWhatTheMessageAllows) {
  // The flag says whether the message has text. Copy depends on it, while edit and delete are
  // offered for a message with files alone too.
  std::unique_ptr<QWidget> withText(messageActionsSheet(config, true, [](ChatMessageAction) {}));
  EXPECT_NE(withText->findChild<QWidget*>("feedback-message-copy"), nullptr);
  std::unique_ptr<QWidget> filesOnly(messageActionsSheet(config, false, [](ChatMessageAction) {}));
  EXPECT_EQ(filesOnly->findChild<QWidget*>("feedback-message-copy"), nullptr);
  EXPECT_NE(filesOnly->findChild<QWidget*>("feedback-message-edit"), nullptr);
  EXPECT_NE(filesOnly->findChild<QWidget*>("feedback-message-delete"), nullptr);
  shoot(withText.get(), "actions_sheet", {420, 100});

  std::unique_ptr<QWidget> publicOpening(deleteMessageDialog(config, true));
  EXPECT_EQ(publicOpening->findChild<QLabel*>("feedback-message-delete-body")->text(),
            "It will be removed for everyone in this conversation. This also takes your post off the community page.");
  std::unique_ptr<QWidget> reply(deleteMessageDialog(config, false));
  EXPECT_EQ(reply->findChild<QLabel*>("feedback-message-delete-body")->text(),
            "It will be removed for everyone in this conversation.");
  shoot(publicOpening.get(), "delete_dialog", {380, 300});

  // The last flag says whether the message has files. Without files, blank text blocks saving;
  // with files, the text may be emptied, since the files remain. The unchanged text "Hello" can be
  // saved at once.
  std::unique_ptr<QWidget> noFiles(editMessageDialog(config, "Hello", false));
  auto* field = noFiles->findChild<QPlainTextEdit*>("feedback-message-edit-field");
  auto* save = noFiles->findChild<QPushButton*>("feedback-message-edit-save");
  EXPECT_TRUE(save->isEnabled());
  field->setPlainText("   ");
  EXPECT_FALSE(save->isEnabled()) << "a message without files cannot be saved empty";
  std::unique_ptr<QWidget> files(editMessageDialog(config, "Hello", true));
  files->findChild<QPlainTextEdit*>("feedback-message-edit-field")->setPlainText("");
  EXPECT_TRUE(files->findChild<QPushButton*>("feedback-message-edit-save")->isEnabled());
}

// Walks the whole chain: long press, action sheet, confirmation dialog, request, callback. The
// test starts a step and then waits for its result, as pages and the server's answer arrive
// through the event loop.
TEST_F(ConversationViewsTest, DeletingTheOpeningMessageAsksThenSendsAndReportsIt) {
  server.route("POST", "/parse/functions/deleteFeedbackMessage", LocalHttpServer::Response{.body = R"({"result":{}})"});
  platform::ui::Navigator navigator(&window);
  navigator.resize(420, 600);
  // The optional tells a callback that has not come yet from one that came with false.
  std::optional<bool> changed;
  auto* timeline = new ChatTimeline(
      config, conversation(), ConversationMessageActions{.ideaId = "P1", .isPublic = true, .onChanged = [&](bool opening) {
                                                             changed = opening;
                                                           }});
  auto shownPage = navigator.push(std::make_unique<platform::ui::PageRoute>(timeline));
  timeline->findChildren<ChatBubble*>("feedback-chat-bubble")[0]->longPress();
  ASSERT_TRUE(runLoopUntil([&] { return navigator.currentRoute()->page() != timeline; }));
  QWidget* top = navigator.currentRoute()->page();
  ASSERT_NE(top->findChild<QToolButton*>("feedback-message-delete"), nullptr);
  top->findChild<QToolButton*>("feedback-message-delete")->click();
  // The page is read from the navigator again in each pass, because the dialog takes the sheet's
  // place and the earlier pointer may then dangle. The null check covers a route that has no page
  // at that moment.
  ASSERT_TRUE(runLoopUntil([&] {
    QWidget* page = navigator.currentRoute()->page();
    return page && page->findChild<QPushButton*>("feedback-message-delete-confirm");
  }));
  EXPECT_TRUE(navigator.currentRoute()->page()->findChild<QLabel*>("feedback-message-delete-body")->text().contains(
      "community page"));
  navigator.currentRoute()->page()->findChild<QPushButton*>("feedback-message-delete-confirm")->click();
  ASSERT_TRUE(runLoopUntil([&] { return changed.has_value(); }));
  EXPECT_TRUE(*changed) << "the opening message went";
  // The opening message has no id of its own, so the request marks it with the opening flag and
  // leaves messageId out.
  const json body = json::parse(server.requests().back().body);
  EXPECT_EQ(body["opening"], true);
  EXPECT_FALSE(body.contains("messageId"));
}

// The server answers with status 500, so the change must not be reported: the user gets one
// message and onChanged stays uncalled.
TEST_F(ConversationViewsTest, AFailedEditIsShownOnceAndChangesNothing) {
  server.route("POST", "/parse/functions/editFeedbackMessage",
               LocalHttpServer::Response{.status = 500, .body = R"({"code":1,"error":"down"})"});
  platform::ui::Navigator navigator(&window);
  navigator.resize(420, 600);
  bool changed = false;
  auto* timeline = new ChatTimeline(config, conversation(),
                                    ConversationMessageActions{.ideaId = "P1", .onChanged = [&](bool) { changed = true; }});
  auto shownPage = navigator.push(std::make_unique<platform::ui::PageRoute>(timeline));
  timeline->findChildren<ChatBubble*>("feedback-chat-bubble")[3]->longPress();
  ASSERT_TRUE(runLoopUntil([&] { return navigator.currentRoute()->page() != timeline; }));
  navigator.currentRoute()->page()->findChild<QToolButton*>("feedback-message-edit")->click();
  ASSERT_TRUE(runLoopUntil([&] {
    QWidget* page = navigator.currentRoute()->page();
    return page && page->findChild<QPlainTextEdit*>("feedback-message-edit-field");
  }));
  QWidget* dialog = navigator.currentRoute()->page();
  dialog->findChild<QPlainTextEdit*>("feedback-message-edit-field")->setPlainText("2.1.3, on the desktop");
  dialog->findChild<QPushButton*>("feedback-message-edit-save")->click();
  // The recorded message marks the end of the failed request. Checked any earlier, an unset
  // changed flag would prove nothing, as the answer might still be on its way.
  ASSERT_TRUE(runLoopUntil([&] { return !shown.isEmpty(); }));
  EXPECT_EQ(shown.size(), 1);
  EXPECT_FALSE(changed);
  const json body = json::parse(server.requests().back().body);
  EXPECT_EQ(body["messageId"], "m2");
  EXPECT_EQ(body["text"], "2.1.3, on the desktop");
}

TEST_F(ConversationViewsTest, ACopyOfAMessageThatCannotChange) {
  ChatTimelineMessage team{.staff = true, .text = "  Fixed in 2.2  "};
  ChatBubble bubble(config, team, true, true, ConversationMessageActions{.ideaId = "P1"});
  // A team message is not editable, so a long press copies at once instead of opening a sheet;
  // there is no navigator here for one. The copied text has lost the two spaces at either end.
  bubble.longPress();
  EXPECT_EQ(QApplication::clipboard()->text(), "Fixed in 2.2");
  EXPECT_EQ(shown, QStringList{config.texts.copied});
  ChatBubble filesOnly(config, ChatTimelineMessage{.attachments = {{.name = "a.pdf", .url = "https://x.example/a.pdf"}}},
                       true, true, std::nullopt);
  filesOnly.longPress();
  // The one entry comes from the first bubble; a second copy would have made it 2.
  EXPECT_EQ(shown.size(), 1) << "an attachment-only message that cannot change does nothing";
}

// A QPointer turns null when the object it watches is destroyed. That makes ownership testable:
// delete the outer widget, then look whether the inner one went with it.
TEST_F(ConversationViewsTest, ClosingTheThreadViewsReleasesWhatTheyMade) {
  // The edit dialog's field goes with it, whether saved or cancelled.
  for (const char* button : {"feedback-message-edit-save", ""}) {
    // The first round presses save before the dialog is deleted; the second, with the empty name,
    // deletes it without pressing anything.
    QWidget* dialog = editMessageDialog(config, "Hello", false);
    QPointer<QPlainTextEdit> field = dialog->findChild<QPlainTextEdit*>("feedback-message-edit-field");
    if (*button) dialog->findChild<QPushButton*>(button)->click();  // no navigator: nothing pops
    delete dialog;
    EXPECT_TRUE(field.isNull()) << button;
  }
  // The gallery's pages go with it; the images it was given stay with the caller.
  std::vector<FeedbackAttachment> images = {{.name = "a.png", .url = "", .bytes = pngBytes(Qt::red)}};
  auto* gallery = new AttachmentGallery(images, 0);
  QPointer<QWidget> page = gallery->findChild<QLabel*>("feedback-gallery-title");
  delete gallery;
  EXPECT_TRUE(page.isNull());
  EXPECT_EQ(images.size(), 1u);
  // A text keeps only the links of its own build; a text without links none.
  LinkifiedMessageText once("https://a.example and https://b.example", config);
  EXPECT_EQ(once.linkAddresses().size(), 2);
  LinkifiedMessageText none("plain", config);
  EXPECT_TRUE(none.linkAddresses().isEmpty());
}

TEST_F(ConversationViewsTest, TheUploadFailedDialogQuotesEveryName) {
  const auto pending = [](const char* name) {
    return std::make_shared<const ImageAttachment>(ImageAttachment{.name = name, .url = "", .bytes = std::string("x")});
  };
  const FeedbackSubmitException timeout(FeedbackFailureKind::timeout, std::nullopt, "a.png", "timed out");
  const FeedbackAttachmentUploadException failure({{pending("a.png"), timeout}, {pending("b.png"), timeout}});
  std::unique_ptr<QWidget> dialog(uploadFailedDialog(config, failure));
  const QString body = dialog->findChild<QLabel*>("feedback-upload-failed-body")->text();
  // The names are quoted and joined by commas. Only the start and the end of the body are
  // compared, so the reason between them is left open.
  EXPECT_TRUE(body.startsWith("Couldn't upload \"a.png\", \"b.png\": ")) << body.toStdString();
  EXPECT_TRUE(body.endsWith("Send the message anyway? Photos can be added later in a reply.")) << body.toStdString();
  shoot(dialog.get(), "upload_failed_dialog", {380, 320});
}

TEST_F(ConversationViewsTest, TheGalleryCountsItsPages) {
  std::vector<FeedbackAttachment> images;
  for (const char* colour : {"#c33", "#3c3", "#33c", "#cc3", "#3cc"}) {
    images.push_back({.name = std::string("photo-") + colour + ".png", .url = "", .bytes = pngBytes(QColor(colour))});
  }
  // The last image is made undecodable after the loop. It still counts as a page, so the total
  // stays 5.
  images[4].bytes = "broken";
  // Indexes start at 0 and the counter at 1, so index 2 reads "3/5".
  AttachmentGallery gallery(images, 2);
  EXPECT_EQ(gallery.findChild<QLabel*>("feedback-gallery-counter")->text(), "3/5");
  gallery.showPage(3);
  EXPECT_EQ(gallery.findChild<QLabel*>("feedback-gallery-counter")->text(), "4/5");
  gallery.showPage(2);
  shoot(&gallery, "gallery", {480, 360});
  // A swipe to the left turns to the next image.
  gallery.showPage(2);
  QWidget* page = gallery.findChild<QStackedWidget*>()->widget(2);
  // The drag starts 60 to the right of the centre and moves left in six steps of 20, ending 60 to
  // the left of it, 120 in all. That turns one page, from index 2 to 3.
  const QPoint from = page->rect().center() + QPoint(60, 0);
  QTest::mousePress(page, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 6; ++step) QTest::mouseMove(page, from - QPoint(step * 20, 0));
  QTest::mouseRelease(page, Qt::LeftButton, {}, from - QPoint(120, 0));
  EXPECT_EQ(gallery.findChild<QLabel*>("feedback-gallery-counter")->text(), "4/5");
  EXPECT_EQ(AttachmentGallery(images, -1).currentIndex(), 0) << "an image not found opens the first";

  // A tapped thumbnail opens the gallery at that image.
  platform::ui::Navigator navigator(&window);
  auto* timeline = new ChatTimeline(config, {{.text = "", .attachments = images, .own = true}}, std::nullopt);
  auto shownPage = navigator.push(std::make_unique<platform::ui::PageRoute>(timeline));
  timeline->findChild<QToolButton*>("feedback-attachment-thumb-1")->click();
  // The cast gives null while the timeline is still on top, so the loop runs until the gallery is
  // the current page.
  ASSERT_TRUE(runLoopUntil([&] { return dynamic_cast<AttachmentGallery*>(navigator.currentRoute()->page()); }));
  EXPECT_EQ(dynamic_cast<AttachmentGallery*>(navigator.currentRoute()->page())->currentIndex(), 1);
  navigator.pop();
}

TEST_F(ConversationViewsTest, GalleryImagesZoomWithinTheirLimitsAndLoadFromTheirAddress) {
  server.route("GET", "/files/shot.png",
               LocalHttpServer::Response{.headers = {{"Content-Type", "image/png"}}, .body = pngBytes(QColor("#3c9"))});
  server.route("GET", "/files/gone.png", LocalHttpServer::Response{.status = 404, .body = "gone"});
  GalleryImageViewer remote({.name = "shot.png", .url = server.baseUrl() + "/files/shot.png"});
  GalleryImageViewer missing({.name = "gone.png", .url = server.baseUrl() + "/files/gone.png"});
  EXPECT_TRUE(remote.loading()) << "a ring while the address loads";
  ASSERT_TRUE(runLoopUntil([&] { return !remote.loading() && !missing.loading(); }));
  EXPECT_FALSE(remote.broken());
  EXPECT_TRUE(missing.broken());
  EXPECT_EQ(missing.objectName(), "feedback-gallery-broken");
  QWidget page;
  page.setAutoFillBackground(true);
  QPalette black = page.palette();
  black.setColor(QPalette::Window, Qt::black);
  page.setPalette(black);
  missing.setParent(&page);
  missing.resize(300, 200);
  shoot(&page, "gallery_broken", {300, 200});
  // page is declared after missing and is therefore destroyed first, and a QWidget deletes its
  // children. missing lives on the stack, so it has to be taken off the page again, or it would be
  // destroyed twice.
  missing.setParent(nullptr);

  remote.resize(300, 200);
  // Requests beyond the limits are held at them: 9 ends at kMaxZoom and 0.1 at kMinZoom. The point
  // 150, 100 is the centre of the 300 by 200 viewer.
  remote.zoomAbout(9, {150, 100});
  EXPECT_DOUBLE_EQ(remote.zoom(), GalleryImageViewer::kMaxZoom);
  remote.zoomAbout(0.1, {150, 100});
  EXPECT_DOUBLE_EQ(remote.zoom(), GalleryImageViewer::kMinZoom);
  // Ctrl with the wheel zooms in a notch at a time; the wheel alone does not.
  remote.zoomAbout(1.0, {150, 100});
  // In Qt an angle delta of 120 is one notch of an ordinary wheel. The two events differ only in
  // the modifier, so the step from 1.0 to 1.25 comes from Ctrl.
  QWheelEvent plain({150, 100}, {150, 100}, {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&remote, &plain);
  EXPECT_DOUBLE_EQ(remote.zoom(), 1.0);
  QWheelEvent ctrl({150, 100}, {150, 100}, {}, {0, 120}, Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&remote, &ctrl);
  EXPECT_NEAR(remote.zoom(), 1.25, 1e-9);
}

TEST_F(ConversationViewsTest, TheSubmissionsListByState) {
  const DateTime now = DateTime::now();
  // The posts cover different cases: A is public, B has an answer from the team, and C has neither
  // and no entry in the unread map.
  std::vector<FeedbackPost> posts = {
      {.objectId = "A", .type = "bug_report", .idea = "Crash on start", .createdAt = now, .isPublic = true},
      {.objectId = "B", .type = "feature_suggestion", .idea = "Dark sky map",
       .createdAt = DateTime::local(2021, 3, 4, 10, 0),
       .thread = {{.author = "admin", .text = "Planned for autumn", .time = DateTime::local(2021, 3, 5, 10, 0)}}},
      {.objectId = "C", .type = "general_feedback", .idea = "Thanks", .createdAt = now},
  };
  std::vector<std::string> openedPosts;
  SubmissionsListInputs inputs{.posts = posts,
                               .unreadByPost = {{"A", 1}, {"B", 250}},
                               .kindLabel = [](const std::string& code) { return QString::fromStdString(code); },
                               .onOpen = [&](const FeedbackPost& p) { openedPosts.push_back(p.objectId); }};
  std::unique_ptr<QWidget> list(submissionsList(config, inputs));
  EXPECT_NE(list->findChild<QWidget*>("feedback-public-A"), nullptr);
  EXPECT_EQ(list->findChild<QWidget*>("feedback-public-B"), nullptr);
  EXPECT_EQ(qobject_cast<QLabel*>(list->findChild<QWidget*>("feedback-unread-A"))->text(), "1");
  EXPECT_EQ(qobject_cast<QLabel*>(list->findChild<QWidget*>("feedback-unread-B"))->text(), "99+");
  EXPECT_EQ(list->findChild<QWidget*>("feedback-unread-C"), nullptr) << "missing from the map: 0";
  const auto previews = list->findChildren<QLabel*>("feedback-conversation-preview");
  ASSERT_EQ(previews.size(), 3);
  // The preview shows the answer from the thread and not the post's own idea, "Dark sky map".
  EXPECT_EQ(previews[1]->text(), "Planned for autumn");
  EXPECT_TRUE(previews[0]->styleSheet().contains("600")) << "semi-bold from 1 unread";
  EXPECT_FALSE(previews[2]->styleSheet().contains("600"));
  shoot(list.get(), "submissions_list", {420, 320});

  // Loading and error are set together to show which comes first: loading hides both the error and
  // the posts, though all three are in the inputs.
  inputs.loading = true;
  inputs.errorText = "Couldn't load your previous feedback.";
  std::unique_ptr<QWidget> loading(submissionsList(config, inputs));
  EXPECT_NE(loading->findChild<QWidget*>("feedback-submissions-loading"), nullptr);
  EXPECT_EQ(loading->findChild<QWidget*>("feedback-submissions-error"), nullptr);
  EXPECT_EQ(loading->findChild<QWidget*>("feedback-conversation-A"), nullptr);
  // With loading off the error comes next, and it still hides the posts.
  inputs.loading = false;
  std::unique_ptr<QWidget> failed(submissionsList(config, inputs));
  EXPECT_NE(failed->findChild<QWidget*>("feedback-submissions-error"), nullptr);
  EXPECT_EQ(failed->findChild<QWidget*>("feedback-conversation-A"), nullptr);
  shoot(failed.get(), "submissions_error", {420, 200});
  // With no error and no posts the list reaches its empty state, which offers a new conversation.
  // inputs holds its own copy, so clearing it leaves the posts vector above untouched.
  inputs.errorText.reset();
  inputs.posts.clear();
  bool started = false;
  inputs.onNew = [&] { started = true; };
  std::unique_ptr<QWidget> empty(submissionsList(config, inputs));
  EXPECT_NE(empty->findChild<QWidget*>("feedback-conversation-new"), nullptr);
  shoot(empty.get(), "submissions_empty", {420, 200});
}

}  // namespace
}  // namespace orvane::community
