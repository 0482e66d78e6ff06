#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "platform/ui/text_controller.h"

namespace orvane::platform::ui {
namespace {

using Value = TextController::Value;

TEST(TextController, KeepsPositionsInsideTheTextAndNotifiesOnlyOnChange) {
  TextController controller(QStringLiteral("abc"));
  EXPECT_EQ(controller.value(), (Value{QStringLiteral("abc"), 3, 3}));
  int notified = 0;
  auto listening = controller.addListener([&] { ++notified; });
  controller.setValue({QStringLiteral("xy"), -4, 9});
  EXPECT_EQ(controller.value(), (Value{QStringLiteral("xy"), 0, 2}));
  controller.setValue({QStringLiteral("xy"), 0, 2});
  controller.setText(QStringLiteral("xy"));  // the cursor moves to the end: a change
  EXPECT_EQ(notified, 2);
  controller.selectAll();
  EXPECT_EQ(controller.value(), (Value{QStringLiteral("xy"), 0, 2}));
  controller.clear();
  EXPECT_EQ(controller.value(), (Value{QString(), 0, 0}));
  EXPECT_EQ(notified, 4);
}

TEST(TextController, ABoundLineEditAndTheControllerFollowEachOther) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto controller = std::make_shared<TextController>(QStringLiteral("12.5"));
  bindTextController(edit, controller);
  EXPECT_EQ(edit->text(), QStringLiteral("12.5"));

  // The controller's text and selection show in the edit.
  controller->setValue({QStringLiteral("300"), 1, 3});
  EXPECT_EQ(edit->text(), QStringLiteral("300"));
  EXPECT_EQ(edit->selectedText(), QStringLiteral("00"));

  // What the user does in the edit reaches the controller, cursor included.
  int notified = 0;
  auto listening = controller->addListener([&] { ++notified; });
  edit->setFocus();
  edit->setCursorPosition(3);
  QTest::keyClicks(edit, QStringLiteral("7"));
  EXPECT_EQ(controller->value(), (Value{QStringLiteral("3007"), 4, 4}));
  QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(controller->value(), (Value{QStringLiteral("3007"), 4, 3})) << "the cursor is the end that moved";
  EXPECT_GT(notified, 0);

  // The binding goes with the edit; the controller stays the owner's.
  delete edit;
  controller->setText(QStringLiteral("1"));
  EXPECT_EQ(controller.use_count(), 1);
}

}  // namespace
}  // namespace orvane::platform::ui
