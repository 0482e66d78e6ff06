#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "platform/ui/focus_node.h"

namespace orvane::platform::ui {
namespace {

TEST(FocusNode, MovesAndReportsTheFocusOfTheWidgetItIsAttachedTo) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  second->move(0, 40);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  second->setFocus();
  FocusNode node;
  std::vector<bool> heard;
  auto listening = node.addListener([&] { heard.push_back(node.hasFocus()); });
  node.requestFocus();  // detached: nothing happens
  EXPECT_TRUE(second->hasFocus());

  node.attach(first);
  node.requestFocus();
  EXPECT_TRUE(first->hasFocus());
  second->setFocus();
  EXPECT_FALSE(node.hasFocus());
  node.requestFocus();
  node.unfocus();
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));

  // Moved to another widget, it follows that one only; a deleted widget detaches it.
  node.attach(second);
  first->setFocus();
  EXPECT_EQ(heard.size(), 4u);
  node.requestFocus();
  EXPECT_TRUE(second->hasFocus());
  delete second;
  EXPECT_EQ(node.widget(), nullptr);
  node.requestFocus();
  EXPECT_FALSE(node.hasFocus());
}

}  // namespace
}  // namespace orvane::platform::ui
