// The feedback form's configuration as a view builds it, and the openers of
// the form and of the sign-in page.
#include "community/feedback/ui/feedback_form_config.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "community/feedback/ports.h"
#include "community/feedback/ui/feedback_form_page.h"
#include "community/feedback/ui/ports.h"
#include "community/translation/ui/translatable_text.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::community {
namespace {

using orvane::testing::runTask;

// The window is never shown. It stands for the view that opens the form: texts and theme are
// looked up from it, so a language has to be provided on it before a configuration is built.
class FeedbackFormConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { setLocale("en"); }
  // Provides both message tables of the named locale on the window. A second call changes the
  // language for later lookups from the same window, which the test on the kept language relies
  // on.
  void setLocale(const char* name) {
    const auto locale = common::parseLocaleName(name);
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  }
  QWidget window;
};

TEST_F(FeedbackFormConfigTest, TheConfigurationCarriesTheFormsTextsLimitsAndSizes) {
  const FeedbackFormConfig config = buildFeedbackFormConfig(&window);
  const FeedbackFormTexts& t = config.texts;
  EXPECT_EQ(t.intro, QStringLiteral("Hi! Tell us what happened, share an idea, or ask us anything. Send a message "
                                    "whenever you're ready — you can also attach photos, files, or your current plan."));
  EXPECT_EQ(t.signInAction, QStringLiteral("Sign in"));
  EXPECT_EQ(t.save, QStringLiteral("Save"));
  EXPECT_EQ(t.cancel, QStringLiteral("Cancel"));
  EXPECT_EQ(t.required, QStringLiteral("Required"));
  EXPECT_EQ(t.invalidEmail, QStringLiteral("Enter a valid email address"));
  EXPECT_EQ(t.publicChoice, QStringLiteral("Public · shown on the community page"));
  // The text is a function of an optional HTTP status. Without a status, as when no number is
  // known, a question mark takes its place.
  EXPECT_EQ(t.rejected(503), QStringLiteral("The server rejected the request (HTTP 503)."));
  EXPECT_EQ(t.rejected(std::nullopt), QStringLiteral("The server rejected the request (HTTP ?)."));
  EXPECT_EQ(t.uploadFailedBody(QStringLiteral("a.png, b.png"), QStringLiteral("timed out")),
            QStringLiteral("Couldn't upload a.png, b.png: timed out\n\nSend the message anyway? Photos can be added "
                           "later in a reply."));
  // The expected sentence is exactly 39 characters long, so only the start of the text is compared
  // and whatever follows it may change freely.
  EXPECT_EQ(t.tooLarge.left(39), QStringLiteral("The selected file is larger than 10 MB."));
  EXPECT_EQ(config.plan.label, QStringLiteral("Attach plan"));
  EXPECT_EQ(config.plan.attachedLabel, QStringLiteral("Plan attached"));
  EXPECT_EQ(config.plan.noneMessage, QStringLiteral("Open a plan before attaching it."));

  EXPECT_EQ(config.maxAttachments, 5);
  // The limit is 10 * 1024 * 1024 = 10485760 bytes, so the "10 MB" of the message is counted in
  // binary units.
  EXPECT_EQ(config.maxAttachmentBytes, 10485760u);
  EXPECT_TRUE(config.allowPublicPost);
  // The second argument switches public posting off; left out, it is on, as the line above shows.
  EXPECT_FALSE(buildFeedbackFormConfig(&window, false).allowPublicPost);

  const double body = platform::ui::Theme::of(&window).textSize();
  // The sizes are functions of a widget, each a fixed share of the theme's text size. With a body
  // of 20 the title is 23, the small text 14.4 and the caption 17.
  EXPECT_DOUBLE_EQ(config.textSizes.body(&window), body);
  EXPECT_DOUBLE_EQ(config.textSizes.title(&window), 1.15 * body);
  EXPECT_DOUBLE_EQ(config.textSizes.small(&window), 0.72 * body);
  EXPECT_DOUBLE_EQ(config.textSizes.caption(&window), 0.85 * body);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(&window).colors();
  EXPECT_EQ(config.colors.background, colors.background);
  EXPECT_EQ(config.colors.bad, colors.statusBad);
  EXPECT_EQ(config.colors.accentInk, colors.accentInk);
}

// The texts are taken when the configuration is built. The status text is called only after the
// window has gone back to English, so the function must carry its German wording with it and not
// ask the window again.
TEST_F(FeedbackFormConfigTest, AConfigurationKeepsTheLanguageItWasBuiltIn) {
  setLocale("de");
  const FeedbackFormConfig german = buildFeedbackFormConfig(&window);
  setLocale("en");
  EXPECT_EQ(german.texts.send, QStringLiteral("Senden"));
  EXPECT_EQ(german.texts.rejected(404), QStringLiteral("Der Server hat die Anfrage abgelehnt (HTTP 404)."));
}

TEST_F(FeedbackFormConfigTest, CommunityModeOffersThreeKindsAndWrapsTextsForTranslation) {
  const FeedbackFormConfig community = buildFeedbackFormConfig(&window, true, true);
  // The order counts too, since vectors are compared element by element.
  EXPECT_EQ(community.offeredKinds, (std::vector<FeedbackType>{FeedbackType::generalFeedback, FeedbackType::bugReport,
                                                               FeedbackType::featureSuggestion}));
  ASSERT_TRUE(community.textWrapper);
  // The wrapper gets the text and a function that builds the plain label for it. The widget it
  // returns has no parent here, so the test owns it and deletes it.
  std::unique_ptr<QWidget> wrapped(
      community.textWrapper(QStringLiteral("Hallo"), [](const QString& text) { return new QLabel(text); }));
  auto* translatable = dynamic_cast<TranslatableText*>(wrapped.get());
  ASSERT_NE(translatable, nullptr);
  EXPECT_EQ(translatable->text(), QStringLiteral("Hallo"));

  const FeedbackFormConfig plain = buildFeedbackFormConfig(&window);
  // An empty list does not mean that nothing can be chosen: offeredFeedbackKinds answers it with
  // the four standard kinds.
  EXPECT_TRUE(plain.offeredKinds.empty());
  EXPECT_FALSE(plain.textWrapper);
}

TEST_F(FeedbackFormConfigTest, TheSignInOpenerAndTheFormOpenerUseTheApplicationsPages) {
  const FeedbackFormConfig config = buildFeedbackFormConfig(&window);
  {
    // With no function in the port the opener must fail with a clear message. The block ends this
    // fill before the next one is made for the same port.
    testing::ScopedPortFill<FeedbackAccountPagePort> empty{feedbackAccountPagePort, [](FeedbackAccountPagePort& p) { p.pushAccountPage = {}; }};
    try {
      runTask(config.openSignIn());
      // FAIL returns from the test body, so the catch block is reached only when the opener itself
      // throws.
      FAIL() << "no failure";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Account page not available");
    }
  }
  std::vector<const QWidget*> opened;
  testing::ScopedPortFill<FeedbackAccountPagePort> port{feedbackAccountPagePort, [&](FeedbackAccountPagePort& p) {
    // A coroutine lambda reaches its captures through the lambda object, not through a copy. The
    // object stays in the port until the test ends, well after the task has finished.
    p.pushAccountPage = [&opened](const QWidget* context) -> QCoro::Task<> {
      opened.push_back(context);
      co_return;
    };
  }};
  runTask(config.openSignIn());
  // The opener is called without arguments, so the window must have been bound to it when the
  // configuration was built.
  EXPECT_EQ(opened, std::vector<const QWidget*>{&window}) << "over the view the form was opened from";

  testing::ScopedPortFill<FeedbackFormPagePort> noForm{feedbackFormPagePort, [](FeedbackFormPagePort& p) { p.buildPage = {}; }};
  try {
    // The form is created through its own port, so the opener can be tested without a page: with
    // no builder it throws.
    runTask(openFeedbackForm(&window, FeedbackFormPage{.config = config, .source = "camera_report"}));
    FAIL() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Feedback form not available");
  }
}

}  // namespace
}  // namespace orvane::community
