// The user's undo and redo through the history: the snack bar names the step
// taken back or forward in the view's language, and says nothing when there
// was nothing to take.
#include <gtest/gtest.h>

#include <string>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "root/locales/message_classes.h"
#include "support/task_runner.h"
#include "user_data/scene_history/scene_history.h"
#include "user_data/scene_history/scene_history_actions.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// Serves as both undo and redo of a step, since these tests look only at the message and not at an
// effect.
QCoro::Task<> nothing() { co_return; }

// Opens a messenger window around a plain page and reads the current message back as text.
class SceneHistoryMessageTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override { openMessengerWindow({900, 700}, new common::testing::SizedPage); }
  // Provides the messages anew on the open window, so one window can go through several languages.
  void useLocale(const std::string& name) {
    const auto locale = common::parseLocaleName(name);
    common::LocalizationScope::provide(window.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
  }
  // No message gives an empty string, so a missing snack bar fails as a wrong text instead of a
  // null access.
  QString snackText() const { return messenger->current() ? messenger->current()->text() : QString(); }
  SceneHistory history;
};

TEST_F(SceneHistoryMessageTest, UndoAndRedoNameTheStepInTheViewsLanguage) {
  struct Case {
    std::string locale;
    SceneChangeKind kind;
    QString undone;
    QString redone;
  };
  const Case cases[] = {
      {"en", SceneChangeKind::addMarker, "Undone: Add marker", "Redone: Add marker"},
      {"en", SceneChangeKind::deleteShot, "Undone: Delete plan", "Redone: Delete plan"},
      {"de", SceneChangeKind::cameraPin, "Widerrufen: Kamera-Pin verschieben", "Wiederhergestellt: Kamera-Pin verschieben"},
  };
  for (const Case& c : cases) {
    useLocale(c.locale);
    history.push(SceneChange{.kind = c.kind, .undo = nothing, .redo = nothing});
    // True takes the step back and false takes it forward again.
    runTask(undoOrRedoWithMessage(home, true, history));
    // Read before the redo, whose message takes the place of this one.
    const QString undone = snackText();
    runTask(undoOrRedoWithMessage(home, false, history));
    EXPECT_EQ(undone, c.undone);
    EXPECT_EQ(snackText(), c.redone);
    // Empties the history, so the next case starts without the step of this one.
    history.reset();
  }
}

// The history is new, so neither direction has a step and the messenger must stay without a
// message.
TEST_F(SceneHistoryMessageTest, NothingToTakeBackSaysNothing) {
  useLocale("en");
  runTask(undoOrRedoWithMessage(home, true, history));
  runTask(undoOrRedoWithMessage(home, false, history));
  EXPECT_EQ(messenger->current(), nullptr);
}

}  // namespace
}  // namespace orvane::user_data
