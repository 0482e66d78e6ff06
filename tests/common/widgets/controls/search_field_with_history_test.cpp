/*
 * Exercises a search field that reports its text after a pause in typing and keeps a list of past
 * searches in the preferences. make() fills the stored history, builds a field on top of it and
 * collects its reports in reported_. The tests then type, press keys or use the menu, and compare
 * the reports with the stored list. Time passes only through the hand-moved clock, so the 300 ms
 * pause can be checked to the millisecond. The preferences outlive a single test, so the key is
 * removed after each one.
 */
#include "common/widgets/controls/search_field_with_history.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <memory>

#include "common/widgets/test_messages.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

constexpr const char* kKey = "test_search_history";

class SearchFieldWithHistoryTest : public ::testing::Test {
 protected:
  // The host gets its messages before make() places a field under it.
  void SetUp() override { provideTestMessages(&host_, testing::MissingKey::kEchoKey); }
  void TearDown() override { platform::Preferences::instance().remove(kKey); }

  // The history has to be stored before the field is constructed, so that the field starts out
  // with it. A second call replaces the earlier field, and pointers returned before are then
  // dangling.
  SearchFieldWithHistory* make(Strings stored, bool ownLook = false) {
    // Removing the key stands for a user who has never searched, which is not the same as a stored
    // empty list.
    if (stored.empty()) {
      platform::Preferences::instance().remove(kKey);
    } else {
      platform::Preferences::instance().setStringList(kKey, stored);
    }
    field_ = std::make_unique<SearchFieldWithHistory>(SearchFieldWithHistory::Options{
        .hint = "Search",
        .clearTooltip = "Clear",
        .historyKey = kKey,
        .onChanged = [this](const QString& text) { reported_.push_back(text); },
        .ownLook = ownLook}, &host_);
    field_->resize(320, 40);
    host_.resize(320, 40);
    host_.show();
    field_->show();
    return field_.get();
  }

  // A missing key reads as an empty list, so tests need not tell the two apart.
  static Strings stored() { return platform::Preferences::instance().getStringList(kKey).value_or(Strings{}); }

  // The event is sent directly, so the test does not depend on the window system giving or taking
  // the focus.
  static void leave(SearchFieldWithHistory* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(field->field(), &out);
  }

  platform::ui::ManualAnimationClock clock_;
  QWidget host_;
  // Declared after the host, so it is destroyed first. Otherwise the host would delete its child
  // and the pointer would delete it again.
  std::unique_ptr<SearchFieldWithHistory> field_;
  std::vector<QString> reported_;
};

// Letters arrive at 0, 100 and 200 ms, and each one restarts the wait. The loop ends 100 ms after
// the last letter, so 199 ms more make 299 and the next one completes the 300.
TEST_F(SearchFieldWithHistoryTest, TypingReportsOnce300MsAfterTheLastLetter) {
  SearchFieldWithHistory* field = make({});
  for (const char* letter : {"m", "o", "o"}) {
    QTest::keyClicks(field->field(), letter);
    clock_.advance(100ms);
  }
  EXPECT_TRUE(reported_.empty());
  clock_.advance(199ms);
  EXPECT_TRUE(reported_.empty()) << "299 ms after the last letter";
  clock_.advance(1ms);
  EXPECT_EQ(reported_, (std::vector<QString>{"moo"}));
  clock_.advance(1s);
  EXPECT_EQ(reported_.size(), 1u);
  EXPECT_TRUE(stored().empty()) << "typing alone remembers nothing";
}

TEST_F(SearchFieldWithHistoryTest, EnterReportsAtOnceAndPutsTheSearchFirstWhateverItsCase) {
  struct Case {
    const char* name;
    Strings before;
    const char* entered;
    Strings after;
  };
  Strings twelve;
  // The list runs from newest to oldest, "search 0" to "search 11", and is full at twelve entries.
  for (int i = 0; i < 12; ++i) twelve.push_back("search " + std::to_string(i));
  Strings dropped = {"new one"};
  // The expected result is the new search followed by "search 0" to "search 10"; the last and
  // oldest one falls out.
  dropped.insert(dropped.end(), twelve.begin(), twelve.end() - 1);
  const Case cases[] = {
      {"the old entry gives way to the new capitalisation", {"moon", "sun"}, "Moon", {"Moon", "sun"}},
      {"trimmed", {"sun"}, "  Milky Way ", {"Milky Way", "sun"}},
      {"case beyond ASCII", {"ärger see", "sun"}, "ÄRGER SEE", {"ÄRGER SEE", "sun"}},
      {"a thirteenth search drops the oldest", twelve, "new one", dropped},
      {"blanks leave the history alone", {"moon"}, "   ", {"moon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list of reports belongs to the fixture and would otherwise still hold those of the case
    // before.
    reported_.clear();
    SearchFieldWithHistory* field = make(c.before);
    QTest::keyClicks(field->field(), c.entered);
    QTest::keyClick(field->field(), Qt::Key_Return);
    // Reporting and remembering treat the text differently: "  Milky Way " is reported with its
    // blanks but stored as "Milky Way", and a search of blanks is reported but not stored.
    EXPECT_EQ(reported_, (std::vector<QString>{c.entered})) << "at once, with the text as entered";
    EXPECT_EQ(field->history(), c.after);
    EXPECT_EQ(stored(), c.after);
    // Well past the 300 ms, so a report still waiting from the typing would show up here as a
    // second one.
    clock_.advance(1s);
    EXPECT_EQ(reported_.size(), 1u) << "the pause's report was replaced";
  }
}

TEST_F(SearchFieldWithHistoryTest, LeavingTheFieldReportsAPendingSearchAtOnceAndRemembersIt) {
  SearchFieldWithHistory* field = make({"sun"});
  QTest::keyClicks(field->field(), "Eiger");
  clock_.advance(100ms);
  // Only 100 of the 300 ms have passed, so the report is still waiting. Leaving the field sends it
  // now and cancels the wait.
  leave(field);
  EXPECT_EQ(reported_, (std::vector<QString>{"Eiger"}));
  EXPECT_EQ(stored(), (Strings{"Eiger", "sun"}));
  clock_.advance(1s);
  EXPECT_EQ(reported_.size(), 1u);

  leave(field);
  EXPECT_EQ(reported_.size(), 1u) << "nothing pending: nothing to report";
}

TEST_F(SearchFieldWithHistoryTest, ClearingReportsOnlyTheEmptySearchAndShowsWhileThereIsText) {
  SearchFieldWithHistory* field = make({});
  EXPECT_FALSE(field->clearButton()->isVisible());
  QTest::keyClicks(field->field(), "Mo");
  EXPECT_TRUE(field->clearButton()->isVisible());
  field->clearButton()->click();
  // "Mo" was still waiting for its pause when the field was cleared. It must not arrive later, or
  // the owner would search for text that is gone.
  EXPECT_EQ(reported_, (std::vector<QString>{""}));
  EXPECT_TRUE(field->field()->text().isEmpty());
  EXPECT_FALSE(field->clearButton()->isVisible());
  clock_.advance(1s);
  EXPECT_EQ(reported_.size(), 1u) << "the typing's report was dropped";
  field->setText("set");
  EXPECT_TRUE(field->clearButton()->isVisible()) << "follows a text set from outside";
  EXPECT_EQ(reported_.size(), 1u) << "which is not reported";
}

TEST_F(SearchFieldWithHistoryTest, APickFromTheMenuFillsTheFieldReportsAndComesFirst) {
  SearchFieldWithHistory* field = make({"moon", "sun", "Matterhorn at dawn"});
  ASSERT_TRUE(field->historyButton()->isEnabled());
  field->historyButton()->click();
  // The menu exists only while it is open; otherwise this is null.
  QMenu* menu = field->historyMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->width(), field->width());
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[0]->text(), "moon");
  EXPECT_EQ(menu->actions()[2]->toolTip(), "Matterhorn at dawn");
  menu->actions()[1]->trigger();
  // The closed menu is deleted through a posted event, and no event loop runs here to deliver it.
  // Without this call historyMenu() would still return the old menu.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(field->historyMenu(), nullptr) << "closed";
  EXPECT_EQ(field->field()->text(), "sun");
  // Behind the three letters of "sun", so typing goes on at the end.
  EXPECT_EQ(field->field()->cursorPosition(), 3);
  EXPECT_EQ(reported_, (std::vector<QString>{"sun"}));
  // The picked entry moves to the front instead of being added twice, and the others keep their
  // order.
  EXPECT_EQ(stored(), (Strings{"sun", "moon", "Matterhorn at dawn"}));

  field->toggleHistoryMenu();
  ASSERT_NE(field->historyMenu(), nullptr);
  field->toggleHistoryMenu();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(field->historyMenu(), nullptr) << "the button closes an open menu";
}

TEST_F(SearchFieldWithHistoryTest, WithoutAHistoryTheButtonRestsInTheDefaultLookAndHidesInAnOwnOne) {
  for (const bool ownLook : {false, true}) {
    SCOPED_TRACE(ownLook ? "own look" : "default look");
    SearchFieldWithHistory* field = make({}, ownLook);
    // A field with its own look hides a button that has nothing to offer, while the default look
    // keeps it visible but disabled.
    EXPECT_EQ(field->historyButton()->isVisible(), !ownLook);
    EXPECT_FALSE(field->historyButton()->isEnabled());
    field->toggleHistoryMenu();
    EXPECT_EQ(field->historyMenu(), nullptr) << "no menu without entries";
    // The first remembered search must bring the button back at once, without the field being
    // built anew.
    QTest::keyClicks(field->field(), "Eiger");
    QTest::keyClick(field->field(), Qt::Key_Return);
    EXPECT_TRUE(field->historyButton()->isVisible());
    EXPECT_TRUE(field->historyButton()->isEnabled());
  }
  // This is the field from the last pass of the loop, the one with its own look. The picture has a
  // relative name and so lands in the working directory.
  field_->setText("Eiger");
  EXPECT_TRUE(field_->grab().save(QStringLiteral("search_field_with_history.png")));
}

}  // namespace
}  // namespace orvane::common
