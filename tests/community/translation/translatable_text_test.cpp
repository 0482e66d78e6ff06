// The translatable text view over the community translation service and a
// provider that translates by rule and lets the test decide when a model
// preparation ends and whether it fails.
#include "community/translation/ui/translatable_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "map/translation/offline_enabled_scope.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::community {
namespace {

using S = CommunityTranslationStatus;

// German texts say "Hallo"; a translation into `target` wraps the piece in
// "<target>[…]". Each preparation waits for the test's gate.
class GatedProvider : public TranslationProvider {
 public:
  // The provider itself is always on, so the off state in these tests comes from the service's own
  // switch.
  bool isEnabled() const override { return true; }
  // German is the source; English and French are the interface languages the tests use.
  bool supportsLanguage(const std::string& code) const override {
    return code == "de" || code == "en" || code == "fr";
  }
  // Every text without "Hallo" counts as English, which is how "Good evening" becomes a text that
  // needs no translation.
  QCoro::Task<std::string> identifyLanguage(std::string text) override {
    co_return text.find("Hallo") != std::string::npos ? "de" : "en";
  }
  QCoro::Task<> prepareModels(std::string, std::string) override {
    platform::Completer<void> gate;
    // Stored before the wait, so the test can find it. The stored copy and the awaited one share
    // their state: completing either resumes this coroutine.
    gates.push_back(gate);
    co_await gate;
  }
  QCoro::Task<std::string> translateOffline(std::string text, std::string, std::string target) override {
    co_return target + "[" + text + "]";
  }
  // Makes the view use its offline wording, such as "Retry Offline Translation".
  bool isOffline() const override { return true; }

  // Ends the oldest waiting preparation, with a failure when asked.
  void release(bool fail = false) {
    // A failed assertion leaves this helper only, not the test that called it.
    ASSERT_FALSE(gates.empty());
    platform::Completer<void> gate = gates.front();
    // Removed before it is completed, because the code that resumes may prepare again and add a
    // gate to the same list.
    gates.erase(gates.begin());
    if (fail) {
      gate.completeError(std::make_exception_ptr(std::runtime_error("Offline model download cancelled")));
    } else {
      gate.complete();
    }
  }
  // Oldest first. An empty list means that no preparation is waiting, which the tests use to show
  // that nothing was asked of the provider.
  std::vector<platform::Completer<void>> gates;
};

// Puts one or more views in a shown window over a real translation service. The window carries
// what the views depend on, the locale and the offline engine's switch, so changing either reaches
// them all. A typical test shows a text, releases the gate, waits for the answer and compares the
// string built last.
class TranslatableTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLocale("en");
    platform::ui::provideScope(&window, &offline);
    window.resize(360, 200);
  }
  // Providing again on the same window replaces the locale; the views follow once the test
  // settles.
  void setLocale(const char* name) {
    const auto locale = common::parseLocaleName(name);
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  }
  TranslatableText* show(const QString& text) {
    auto* view = new TranslatableText(
        service, text,
        [this](const QString& shown) {
          // Records every string a body is built for, so a test can find one that showed only
          // briefly or count the rebuilds.
          built.push_back(shown.toStdString());
          auto* label = new QLabel(shown);
          label->setObjectName(QStringLiteral("communityBody"));
          return label;
        },
        &window);
    window.show();
    view->show();
    settle();
    return view;
  }
  // Microtasks can post events and events can queue microtasks, so several rounds are run.
  // Deferred deletions are sent explicitly because processEvents() does not deliver them here, and
  // replaced widgets would otherwise linger.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The string the board was last asked to show.
  QString shown(TranslatableText* view) const { return qobject_cast<QLabel*>(view->textView())->text(); }
  // Runs the event loop until the view has a result, then settles so that the widgets match it.
  void waitForAnswer(TranslatableText* view) {
    ASSERT_TRUE(testing::runLoopUntil([&] { return view->result().has_value(); }));
    settle();
  }
  void snapshot(TranslatableText* view, const char* name) {
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // The service takes ownership in the next line; this pointer is kept to reach the gates. It has
  // to be declared before the service, which is initialised from it.
  GatedProvider* provider = new GatedProvider;
  TranslationService service{std::unique_ptr<TranslationProvider>(provider)};
  platform::ValueNotifier<bool> engineOn{true};
  // Refers to the switch above, so it is declared after it. The window comes later still and takes
  // its views down first, while the service and the scope exist.
  map::OfflineEnabledScope offline{&engineOn};
  QWidget window;
  std::vector<std::string> built;
};

TEST_F(TranslatableTextTest, ATranslationIsPreparedThenShownWithTheOriginalOneTapAway) {
  TranslatableText* view = show(QStringLiteral("Hallo Welt"));
  // The checks that use a pointer or a result later are assertions, so a missing one ends the test
  // instead of crashing it.
  ASSERT_TRUE(view->hasRequest());
  ASSERT_NE(view->preparingLine(), nullptr);
  EXPECT_EQ(view->preparingLine()->text(), QStringLiteral("Preparing Offline Translation…"));
  EXPECT_EQ(shown(view), QStringLiteral("Hallo Welt")) << "the original while preparing";
  EXPECT_EQ(view->toggleButton(), nullptr);
  snapshot(view, "translatable_text_preparing");

  provider->release();
  waitForAnswer(view);
  EXPECT_EQ(view->result()->status, S::translated);
  EXPECT_EQ(shown(view), QStringLiteral("en[Hallo Welt]"));
  EXPECT_EQ(view->preparingLine(), nullptr);
  ASSERT_NE(view->toggleButton(), nullptr);
  EXPECT_EQ(view->toggleButton()->text(), QStringLiteral("View Original"));
  const double bodySize = platform::ui::Theme::of(view).textSize();
  // The button uses the theme's font at a factor of 0.85, and the next line makes sure this is
  // really smaller than the body.
  EXPECT_DOUBLE_EQ(view->toggleButton()->font().pointSizeF(), platform::ui::Theme::of(view).font(0.85).pointSizeF());
  EXPECT_LT(view->toggleButton()->font().pointSizeF(), bodySize);
  snapshot(view, "translatable_text_translated");

  QTest::mouseClick(view->toggleButton(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(view->showsOriginal());
  EXPECT_EQ(shown(view), QStringLiteral("Hallo Welt"));
  ASSERT_NE(view->toggleButton(), nullptr);
  EXPECT_EQ(view->toggleButton()->text(), QStringLiteral("View Translation"));

  // A new text resets the choice: its translation shows when it arrives.
  view->setText(QStringLiteral("Hallo Mond"));
  settle();
  // The original was chosen for the old text, and that choice must not hide the new translation.
  EXPECT_FALSE(view->showsOriginal());
  ASSERT_NE(view->preparingLine(), nullptr);
  // A gate is waiting again, so the models are prepared for each new text and not just once for
  // the language pair.
  provider->release();
  waitForAnswer(view);
  EXPECT_EQ(shown(view), QStringLiteral("en[Hallo Mond]"));
  // An equal text keeps the request it has.
  view->setText(QStringLiteral("Hallo Mond"));
  // Read without settling, so this is the answer already there: a new request would have cleared
  // it.
  EXPECT_TRUE(view->result().has_value());
}

TEST_F(TranslatableTextTest, AFailedPreparationOffersARetryThatIsForced) {
  TranslatableText* view = show(QStringLiteral("Hallo Welt"));
  // The provider throws, yet the view gets an ordinary result with the status failed and keeps the
  // original text.
  provider->release(true);
  waitForAnswer(view);
  EXPECT_EQ(view->result()->status, S::failed);
  EXPECT_EQ(shown(view), QStringLiteral("Hallo Welt"));
  ASSERT_NE(view->retryButton(), nullptr);
  EXPECT_EQ(view->retryButton()->text(), QStringLiteral("Retry Offline Translation")) << "the offline provider";
  snapshot(view, "translatable_text_failed");

  // Within the service's back-off only a forced request asks again.
  QTest::mouseClick(view->retryButton(), Qt::LeftButton);
  settle();
  ASSERT_NE(view->preparingLine(), nullptr);
  // The failed gate left the list when it was released, so the one here belongs to the retry.
  ASSERT_EQ(provider->gates.size(), 1u) << "the retry prepared the models again";
  provider->release();
  waitForAnswer(view);
  EXPECT_EQ(shown(view), QStringLiteral("en[Hallo Welt]"));
}

TEST_F(TranslatableTextTest, BlankTextsDisabledServicesAndSameLanguageTextsStandAlone) {
  // Blank: no preparing line, no control.
  TranslatableText* blank = show(QStringLiteral("   "));
  EXPECT_EQ(blank->preparingLine(), nullptr);
  EXPECT_EQ(blank->toggleButton(), nullptr);
  EXPECT_EQ(blank->retryButton(), nullptr);

  // Already in the interface language: the text alone once answered.
  TranslatableText* english = show(QStringLiteral("Good evening"));
  // No gate is released here: a text already in the target language is answered without preparing
  // models.
  ASSERT_TRUE(testing::runLoopUntil([&] { return english->result().has_value(); }));
  settle();
  EXPECT_EQ(english->result()->status, S::original);
  EXPECT_EQ(english->preparingLine(), nullptr);
  EXPECT_EQ(english->toggleButton(), nullptr);
  EXPECT_EQ(english->retryButton(), nullptr);

  // The service switched off: the untranslated text and no controls.
  service.enabled().setValue(false);
  settle();
  TranslatableText* off = show(QStringLiteral("Hallo Welt"));
  EXPECT_FALSE(off->hasRequest());
  EXPECT_EQ(shown(off), QStringLiteral("Hallo Welt"));
  EXPECT_EQ(off->preparingLine(), nullptr);
  // Covers all three views: neither the blank, the English nor the switched-off one started a
  // preparation.
  EXPECT_TRUE(provider->gates.empty());
  snapshot(off, "translatable_text_off");

  // Switched on again, every view asks anew.
  service.enabled().setValue(true);
  settle();
  EXPECT_TRUE(off->hasRequest());
  ASSERT_NE(off->preparingLine(), nullptr);
  // All three views ask again, but only the German text needs models, so one release is enough.
  provider->release();
  waitForAnswer(off);
  EXPECT_EQ(shown(off), QStringLiteral("en[Hallo Welt]"));
}

TEST_F(TranslatableTextTest, ALanguageChangeAsksForTheNewLanguageAndDropsTheOlderAnswer) {
  TranslatableText* view = show(QStringLiteral("Hallo Welt"));
  provider->release();
  waitForAnswer(view);
  EXPECT_EQ(shown(view), QStringLiteral("en[Hallo Welt]"));

  setLocale("fr");
  settle();
  // The old answer is dropped at once and not kept until the French one arrives.
  EXPECT_FALSE(view->result().has_value()) << "a new request for the new language";
  ASSERT_NE(view->preparingLine(), nullptr);
  EXPECT_EQ(view->preparingLine()->text(), QStringLiteral("Préparation de la traduction hors ligne…"));
  // The language changes again before the French answer: it never shows.
  setLocale("en");
  settle();
  // Ends the French preparation only after the interface is English again, so its answer comes too
  // late for the view.
  provider->release();
  // The English one is cached; it arrives without a preparation.
  ASSERT_TRUE(testing::runLoopUntil([&] { return view->result().has_value(); }));
  settle();
  EXPECT_EQ(shown(view), QStringLiteral("en[Hallo Welt]"));
  // Looks through everything built so far, as the final text alone would not show a brief French
  // one.
  for (const std::string& text : built) EXPECT_NE(text, "fr[Hallo Welt]") << "an older request's answer showed";
  // The second English request added no gate, so it was served from the cache.
  EXPECT_TRUE(provider->gates.empty());
}

TEST_F(TranslatableTextTest, ADependencyChangeWithTheSameLanguageAndEngineKeepsTheTranslation) {
  TranslatableText* view = show(QStringLiteral("Hallo Welt"));
  provider->release();
  waitForAnswer(view);
  ASSERT_EQ(shown(view), QStringLiteral("en[Hallo Welt]"));
  // Counted before the two events, so that even a rebuild with the same text would be noticed.
  const std::size_t builds = built.size();
  // The same locale provided again, and a language event that changes nothing.
  setLocale("en");
  QEvent change(QEvent::LanguageChange);
  // sendEvent() delivers at once, so the event may live on the stack.
  QCoreApplication::sendEvent(view, &change);
  settle();
  ASSERT_TRUE(view->result().has_value()) << "the translation did not restart";
  EXPECT_EQ(shown(view), QStringLiteral("en[Hallo Welt]"));
  EXPECT_EQ(built.size(), builds) << "nothing was rebuilt";
  EXPECT_TRUE(provider->gates.empty());
}

TEST_F(TranslatableTextTest, TheEnginesSwitchStartsANewRequestAndAViewThatWentIgnoresItsAnswer) {
  TranslatableText* view = show(QStringLiteral("Hallo Welt"));
  // A failure puts the pair into the service's back-off, where an ordinary request would not ask
  // again.
  provider->release(true);
  waitForAnswer(view);
  ASSERT_EQ(view->result()->status, S::failed);

  engineOn.setValue(false);
  settle();
  // The switch off is a dependency change too; the service's own provider
  // decides what it can still translate.
  engineOn.setValue(true);
  settle();
  ASSERT_NE(view->preparingLine(), nullptr) << "switching on retries the failed pair at once";
  // The view goes while its request is waiting. The gate is released afterwards, and the late
  // answer must not touch the deleted view; getting through without a crash is the check.
  delete view;
  provider->release();
  settle();
  while (!provider->gates.empty()) provider->release();
  // Lets the resumed coroutines finish while the service and the window still exist.
  settle();
}

}  // namespace
}  // namespace orvane::community
