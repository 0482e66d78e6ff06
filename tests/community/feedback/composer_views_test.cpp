// The conversation composer with its attachment strip and source sheet, and
// the views that frame a conversation: topic chooser, sign-in card and
// banner, camera details, title, public-link bar and notice bars.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "community/feedback/core/feedback_kinds.h"
#include "community/feedback/ui/attachment_source_sheet.h"
#include "community/feedback/ui/chat_composer.h"
#include "community/feedback/ui/conversation_frame.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::community {
namespace {

using orvane::testing::runLoopUntil;

// Builds an attachment as the composer takes it: shared and immutable, with its content in bytes
// and an empty url. The default bytes are no image, so a thumbnail needs real PNG bytes.
FeedbackPendingAttachment pending(std::string name, std::string type, std::string bytes = "xxxx") {
  return std::make_shared<const ImageAttachment>(
      ImageAttachment{.name = std::move(name), .url = "", .bytes = std::move(bytes), .mediaType = std::move(type)});
}

// Encodes a real 80 by 50 picture in memory, so that decoding it succeeds. The buffer has to be
// open for writing before save is called, or nothing would reach the byte array.
std::string pngBytes() {
  QImage image(80, 50, QImage::Format_RGB32);
  image.fill(QColor("#d9904a"));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Serves plain widgets, which have no click() as buttons do. The centre comes from the current
// size, so the tests show the widget before they tap it.
void tap(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Gives the tests an English configuration whose outward effects are recorded instead of
// performed: messages land in shown and links in opened. Both callbacks capture this, so they must
// not be called after the fixture has gone.
class ComposerViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    // The message tables are put on the window before the configuration is built from that same
    // window. The tests compare English wording, so the locale is fixed here.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    config = buildFeedbackFormConfig(&window);
    config.showMessage = [this](const QWidget*, const QString& text) { shown << text; };
    config.openLink = [this](const std::string& address) { opened.push_back(address); };
  }
  // Saves a picture for people to look at; the check covers only that the file was written, not
  // what it shows. Events are processed between show and grab so that pending layout work has run
  // at the new size.
  void shoot(QWidget* view, const QString& name, QSize size = {420, 260}) {
    view->resize(size);
    view->show();
    QApplication::processEvents();
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/composer_" + name + ".png"));
  }
  QWidget window;
  FeedbackFormConfig config;
  QStringList shown;
  std::vector<std::string> opened;
};

// Separates the look of the send button from its ability to react. The canSend property carries
// the greyed look while the button stays enabled, because QAbstractButton::click() does nothing on
// a disabled button and the page would then not hear of an empty send.
TEST_F(ComposerViewsTest, TheSendButtonsLookFollowsWhatThereIsToSendAndAlwaysReacts) {
  ChatComposer composer(config);
  int sends = 0;
  composer.setInputs({.hint = "Write a message…", .onSend = [&] { ++sends; }});
  auto* send = composer.findChild<QToolButton*>("feedback-chat-send");
  EXPECT_EQ(composer.textField()->placeholderText(), "Write a message…");
  composer.textField()->setPlainText("   ");
  EXPECT_FALSE(composer.canSend());
  EXPECT_FALSE(send->property("canSend").toBool()) << "greyed";
  send->click();
  EXPECT_EQ(sends, 1) << "an empty send is still the page's to decide";
  composer.textField()->setPlainText("");
  composer.setInputs({.attachments = {pending("a.txt", "text/plain")}, .onSend = [&] { ++sends; }});
  EXPECT_TRUE(composer.canSend()) << "one attachment and no text";
  EXPECT_TRUE(send->property("canSend").toBool());
  composer.textField()->setPlainText("Hello");
  // Fields left out of the initializer take their defaults, so this call passes no attachments and
  // no actions. canSend now rests on the text "Hello" alone.
  composer.setInputs({.errorText = QString("Required")});
  EXPECT_TRUE(composer.canSend());
  EXPECT_EQ(composer.findChild<QLabel*>("feedback-chat-error")->text(), "Required");
  // The composer is not shown in this test, so isVisible() would be false for any child.
  // isVisibleTo tells whether the button itself was hidden.
  EXPECT_FALSE(composer.findChild<QWidget*>("feedback-chat-add")->isVisibleTo(&composer)) << "no add action, no button";
}

// All callbacks feed one counter, so a single comparison with 0 covers them together. The second
// half changes nothing but the busy and picking flags.
TEST_F(ComposerViewsTest, WhileSendingNothingReactsAndTheSendButtonTurns) {
  ChatComposer composer(config);
  int calls = 0;
  ChatComposerInputs inputs{.showPublicToggle = true,
                            .onPublicChanged = [&](bool) { ++calls; },
                            .attachments = {pending("a.txt", "text/plain"), pending("b.txt", "text/plain")},
                            .busy = true,
                            .onAdd = [&] { ++calls; },
                            .onRemove = [&](std::size_t) { ++calls; },
                            .onSend = [&] { ++calls; }};
  composer.setInputs(inputs);
  composer.show();
  EXPECT_FALSE(composer.textField()->isEnabled());
  EXPECT_FALSE(composer.findChild<QWidget*>("feedback-chat-add")->isEnabled());
  EXPECT_FALSE(composer.findChild<QWidget*>("feedback-chat-send")->isEnabled());
  EXPECT_FALSE(composer.findChild<QWidget*>("feedback-chat-public")->isEnabled());
  EXPECT_FALSE(composer.findChild<QAbstractButton*>("feedback-chat-public-switch")->isEnabled());
  EXPECT_EQ(composer.findChild<QToolButton*>("feedback-chat-remove-1"), nullptr) << "no remove action while sending";
  // QStackedWidget becomes the parent of its pages, so the button's parent is the stack that swaps
  // it, at index 0, for the ring at index 1. With another widget in between, the cast would return
  // null.
  auto* sendStack = qobject_cast<QStackedWidget*>(composer.findChild<QToolButton*>("feedback-chat-send")->parentWidget());
  ASSERT_NE(sendStack, nullptr);
  EXPECT_EQ(sendStack->currentIndex(), 1) << "the progress ring";
  tap(composer.findChild<QWidget*>("feedback-chat-public"));
  EXPECT_EQ(calls, 0);
  shoot(&composer, "sending");

  inputs.busy = false;
  inputs.picking = true;
  // The stack found earlier is read again after this call, so setInputs has to update the
  // composer's widgets in place instead of building new ones.
  composer.setInputs(inputs);
  EXPECT_EQ(sendStack->currentIndex(), 0);
  auto* addStack = qobject_cast<QStackedWidget*>(composer.findChild<QToolButton*>("feedback-chat-add")->parentWidget());
  EXPECT_EQ(addStack->currentIndex(), 1) << "a ring while picking";
  EXPECT_FALSE(composer.findChild<QWidget*>("feedback-chat-add")->isEnabled());
}

// The switch holds no state of its own. Row and switch both report the opposite of isPublic, and
// what is shown changes with the next setInputs.
TEST_F(ComposerViewsTest, ThePublicSwitchAsksForTheOppositeByRowOrSwitch) {
  ChatComposer composer(config);
  std::vector<bool> asked;
  composer.setInputs({.showPublicToggle = true, .isPublic = false, .onPublicChanged = [&](bool on) { asked.push_back(on); }});
  composer.show();
  auto* row = composer.findChild<QWidget*>("feedback-chat-public");
  EXPECT_TRUE(row->findChild<QLabel*>() != nullptr);
  QStringList texts;
  for (auto* label : row->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("Private · only the Orvane team sees it"));
  tap(row);
  composer.findChild<QAbstractButton*>("feedback-chat-public-switch")->click();
  // Both answers are true, not true and then false: nobody passed new inputs after the first
  // request, so isPublic is still false and the switch asks for its opposite again.
  EXPECT_EQ(asked, (std::vector<bool>{true, true}));
  EXPECT_FALSE(composer.findChild<QAbstractButton*>("feedback-chat-public-switch")->isChecked())
      << "the switch shows the page's value, not the click";
  composer.setInputs({.showPublicToggle = true, .isPublic = true, .onPublicChanged = [&](bool on) { asked.push_back(on); }});
  texts.clear();
  for (auto* label : row->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("Public · shown on the community page"));
  tap(row);
  EXPECT_EQ(asked.back(), false);
  // Default inputs have showPublicToggle off. The row is hidden and not deleted, so the pointer
  // taken at the start of the test still holds.
  composer.setInputs({});
  EXPECT_FALSE(row->isVisibleTo(&composer));
}

// A fixedCount of 2 protects indexes 0 and 1, so the first remove button is the one at index 2.
// The index given to onRemove counts over the whole list: the first removable attachment reports
// 2, not 0.
TEST_F(ComposerViewsTest, OnlyAttachmentsTheUserAddedCanBeRemovedAndUndecodableImagesShowAsFiles) {
  ChatComposer composer(config);
  std::vector<std::size_t> removed;
  composer.setInputs({.attachments = {pending("fixed1.png", "image/png", pngBytes()), pending("fixed2.log", "text/plain"),
                                      pending("broken.png", "image/png", "not a picture")},
                      .fixedCount = 2,
                      .onAdd = [] {},
                      .onRemove = [&](std::size_t index) { removed.push_back(index); }});
  EXPECT_EQ(composer.findChild<QToolButton*>("feedback-chat-remove-0"), nullptr);
  EXPECT_EQ(composer.findChild<QToolButton*>("feedback-chat-remove-1"), nullptr);
  ASSERT_NE(composer.findChild<QToolButton*>("feedback-chat-remove-2"), nullptr);
  composer.findChild<QToolButton*>("feedback-chat-remove-2")->click();
  EXPECT_EQ(removed, (std::vector<std::size_t>{2}));
  // The media type alone does not decide the look: entries 0 and 2 are both image/png, yet only
  // the one whose bytes decode shows a picture.
  EXPECT_TRUE(composer.findChild<QWidget*>("feedback-chat-attachment-0")->property("showsImage").toBool());
  EXPECT_FALSE(composer.findChild<QWidget*>("feedback-chat-attachment-2")->property("showsImage").toBool())
      << "bytes that do not decode show the document look";
  composer.textField()->setPlainText("Here are the files");
  shoot(&composer, "attachments");
}

// The side is the height of two label lines plus 60, with 84 as the floor. At 8 pixels the floor
// wins, at 30 pixels the text does.
TEST_F(ComposerViewsTest, TilesGrowWithTheTextSizeAndNeverBelow84) {
  QFont small;
  small.setPixelSize(8);
  EXPECT_EQ(pendingAttachmentTileSide(small, {"a"}), 84) << "small text: the floor";
  QFont large;
  large.setPixelSize(30);
  const QFontMetrics metrics(large);
  // Measures two lines wrapped at a width of 72; the line break forces the second one. If they
  // came to 70, say, the expected side would be 70 + 60 = 130.
  const int twoLines = metrics.boundingRect(QRect(0, 0, 72, 10000), Qt::TextWordWrap, "M\nM").height();
  EXPECT_EQ(pendingAttachmentTileSide(large, {"a"}), twoLines + 60);
  EXPECT_EQ(pendingAttachmentTileSide(large, {"a very long attachment name that would take many lines"}), twoLines + 60)
      << "a label counts at most two lines";
}

TEST_F(ComposerViewsTest, TheFieldGrowsFromOneToSixLinesAndThenScrolls) {
  ChatComposer composer(config);
  composer.resize(420, 200);
  composer.show();
  QPlainTextEdit* field = composer.textField();
  const int line = field->fontMetrics().lineSpacing();
  const int one = field->height();
  field->setPlainText("a\nb\nc");
  // Qt posts layout requests as events. They are worked off before the height is read, or the old
  // height could still be seen.
  QApplication::processEvents();
  const int three = field->height();
  EXPECT_GE(three - one, line) << "it grows with its lines";
  field->setPlainText("1\n2\n3\n4\n5\n6");
  QApplication::processEvents();
  // The height at six lines is measured and then serves as the ceiling that ten lines must match
  // exactly.
  const int six = field->height();
  field->setPlainText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
  QApplication::processEvents();
  EXPECT_EQ(field->height(), six) << "beyond six lines it scrolls";
  EXPECT_NE(composer.findChild<QToolButton*>("clearTextButton"), nullptr);
  composer.findChild<QToolButton*>("clearTextButton")->click();
  EXPECT_TRUE(field->toPlainText().isEmpty()) << "the clear control empties the field";
}

TEST_F(ComposerViewsTest, TheSourceSheetAnswersItsChoiceAndNothingWhenDismissed) {
  std::unique_ptr<QWidget> sheet(attachmentSourceSheet(config));
  const auto tiles = sheet->findChildren<QToolButton*>();
  ASSERT_EQ(tiles.size(), 3);
  EXPECT_EQ(tiles[0]->objectName(), "feedback-attach-image");
  EXPECT_TRUE(tiles[0]->text() == "Add image");
  EXPECT_EQ(tiles[1]->objectName(), "feedback-attach-file");
  EXPECT_TRUE(tiles[1]->text() == "Add file");
  EXPECT_EQ(tiles[2]->objectName(), "feedback-attach-plan");
  EXPECT_TRUE(tiles[2]->text() == "Attach plan");
  shoot(sheet.get(), "source_sheet", {420, 120});

  platform::ui::Navigator navigator(&window);
  navigator.resize(420, 600);
  auto* home = new QWidget;
  auto shownPage = navigator.push(std::make_unique<platform::ui::PageRoute>(home));
  for (const auto& [id, action] : {std::pair{"feedback-attach-image", ChatAttachmentAction::image},
                                   std::pair{"feedback-attach-file", ChatAttachmentAction::file},
                                   std::pair{"feedback-attach-plan", ChatAttachmentAction::plan}}) {
    auto choosing = chooseAttachmentSource(home, config);
    // The sheet comes up asynchronously, so the event loop runs until its tile can be found;
    // clicking straight away would dereference null.
    ASSERT_TRUE(runLoopUntil([&] { return navigator.findChild<QToolButton*>(id) != nullptr; }));
    navigator.findChild<QToolButton*>(id)->click();
    EXPECT_EQ(orvane::testing::runTask(std::move(choosing)), action) << id;
    // home has to be the current page again before the next round, or that round would open its
    // sheet while the last one is still closing.
    ASSERT_TRUE(runLoopUntil([&] { return navigator.currentRoute()->page() == home; }));
  }
  auto dismissed = chooseAttachmentSource(home, config);
  // Waiting for a page other than home makes sure that pop takes the sheet away. Called too early,
  // it would act on home's own route.
  ASSERT_TRUE(runLoopUntil([&] { return navigator.currentRoute()->page() != home; }));
  navigator.pop();
  EXPECT_EQ(orvane::testing::runTask(std::move(dismissed)), std::nullopt);
}

TEST_F(ComposerViewsTest, TheTopicChooserOffersItsKindsAndStopsWhileSending) {
  std::vector<FeedbackType> chosen;
  const std::vector<FeedbackType> offered{FeedbackType::generalFeedback, FeedbackType::bugReport,
                                          FeedbackType::featureSuggestion, FeedbackType::newCardIdea,
                                          FeedbackType::cameraReport};
  // The guide ends in three points, an ellipsis character and three more points. The whole run
  // shrinks to one full stop, so the label reads "Describe it.".
  std::unique_ptr<QWidget> chooser(chatTopicChooser(
      config, {.selected = FeedbackType::bugReport, .offered = offered, .guide = "Describe it...…...",
               .onSelect = [&](FeedbackType kind) { chosen.push_back(kind); }}));
  const auto chips = chooser->findChildren<QPushButton*>();
  ASSERT_EQ(chips.size(), 5);
  EXPECT_EQ(chips[4]->objectName(), "feedback-chat-topic-camera_report");
  EXPECT_TRUE(chooser->findChild<QPushButton*>("feedback-chat-topic-bug_report")->isChecked());
  EXPECT_FALSE(chooser->findChild<QPushButton*>("feedback-chat-topic-general_feedback")->isChecked());
  chooser->findChild<QPushButton*>("feedback-chat-topic-feature_suggestion")->click();
  EXPECT_EQ(chosen, (std::vector<FeedbackType>{FeedbackType::featureSuggestion}));
  EXPECT_EQ(chooser->findChild<QLabel*>("feedback-chat-guide")->text(), "Describe it.");
  shoot(chooser.get(), "topics", {420, 140});

  // This chooser records into the same list as the first, so a size that stays at 1 shows that the
  // click on a disabled chip added nothing.
  std::unique_ptr<QWidget> sending(chatTopicChooser(
      config, {.offered = offered, .guide = "", .enabled = false, .onSelect = [&](FeedbackType k) { chosen.push_back(k); }}));
  sending->findChild<QPushButton*>("feedback-chat-topic-bug_report")->click();
  EXPECT_EQ(chosen.size(), 1u) << "no reaction while sending";
  EXPECT_EQ(sending->findChild<QLabel*>("feedback-chat-guide"), nullptr) << "no guide, no line";
}

TEST_F(ComposerViewsTest, SignInCardAndBannerStopWhileSending) {
  int signIns = 0;
  // The counter runs across both rounds: the enabled one adds one for the card and one for the
  // banner, the disabled one adds nothing, which makes 2.
  for (bool enabled : {true, false}) {
    std::unique_ptr<QWidget> card(signInSuggestionCard(config, enabled, [&] { ++signIns; }));
    std::unique_ptr<QWidget> banner(signInBanner(config, enabled, [&] { ++signIns; }));
    auto* cardButton = card->findChild<QPushButton*>("feedback-sign-in-card-action");
    auto* bannerButton = banner->findChild<QPushButton*>("feedback-sign-in-banner-action");
    EXPECT_EQ(cardButton->text(), "Sign in");
    EXPECT_EQ(cardButton->isEnabled(), enabled);
    EXPECT_EQ(bannerButton->isEnabled(), enabled);
    cardButton->click();
    bannerButton->click();
    if (enabled) shoot(card.get(), "sign_in_card", {380, 120});
  }
  EXPECT_EQ(signIns, 2) << "only the enabled pair reacts";
}

TEST_F(ComposerViewsTest, CameraDetailsTitleAndNoticeBars) {
  std::unique_ptr<QWidget> camera(cameraDetailsCard(config, {.brand = "Sony", .model = "A7 IV"}));
  QStringList texts;
  for (auto* label : camera->findChildren<QLabel*>()) texts << label->text();
  EXPECT_EQ(texts, (QStringList{"Camera brand", "Sony", "Camera model", "A7 IV"}));

  std::unique_ptr<QWidget> title(chatTitle(config, "Bug", feedbackKindIconName("bug_report")));
  EXPECT_EQ(title->findChild<QLabel*>("feedback-title")->toolTip(), "Bug");
  EXPECT_EQ(title->findChildren<QLabel*>().size(), 2) << "the icon, then the title";

  std::unique_ptr<QWidget> locked(chatNoticeBar(config, "feedback-notice", "lock", "This discussion is closed."));
  // The bar starts out only 10 high, so adjustSize has to bring it to the height it asks for
  // itself.
  locked->resize(400, 10);
  locked->adjustSize();
  EXPECT_GE(locked->sizeHint().height(), 40) << "without a button the bar keeps its height";
  EXPECT_EQ(locked->findChild<QPushButton*>(), nullptr);
  int actions = 0;
  std::unique_ptr<QWidget> signIn(
      chatNoticeBar(config, "feedback-notice", "account_circle", "Sign in to reply", QString("Log In"), [&] { ++actions; }));
  signIn->findChild<QPushButton*>("feedback-notice-action")->click();
  EXPECT_EQ(actions, 1);
}

// The label leaves out the scheme and the query, here ?ref=app, while opening and copying use the
// address unchanged.
TEST_F(ComposerViewsTest, ThePublicLinkBarShowsHostAndPathOpensAndCopies) {
  std::unique_ptr<QWidget> bar(publicLinkBar(config, "https://community.orvane.app/posts/P1?ref=app"));
  bar->resize(420, 60);
  bar->show();
  QApplication::processEvents();
  auto* address = bar->findChild<QLabel*>("feedback-chat-public-link-address");
  EXPECT_EQ(address->toolTip(), "community.orvane.app/posts/P1");
  QStringList texts;
  for (auto* label : bar->findChildren<QLabel*>()) texts << label->toolTip();
  EXPECT_TRUE(texts.contains("Public on the community page"));
  tap(bar.get());
  EXPECT_EQ(opened, (std::vector<std::string>{"https://community.orvane.app/posts/P1?ref=app"}));
  bar->findChild<QToolButton*>("feedback-chat-public-link-copy")->click();
  EXPECT_EQ(QApplication::clipboard()->text(), "https://community.orvane.app/posts/P1?ref=app");
  EXPECT_EQ(shown, (QStringList{"Link copied."}));
  shoot(bar.get(), "public_link", {420, 60});
  // An address without a path shows the bare host, with no slash added.
  std::unique_ptr<QWidget> hostOnly(publicLinkText(config, "https://orvane.app"));
  EXPECT_EQ(hostOnly->findChild<QLabel*>("feedback-chat-public-link-address")->toolTip(), "orvane.app");
}

}  // namespace
}  // namespace orvane::community
