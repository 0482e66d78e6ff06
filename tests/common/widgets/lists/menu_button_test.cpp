// A control that opens a drop-down menu anchored to it, and the entries of the
// single-choice pickers built on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "common/widgets/lists/checked_choice_menu.h"
#include "common/widgets/lists/menu_button.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

// Looks for one pixel that is not fully transparent. An icon without any pixmap gives a null image
// with no rows, so it also counts as blank; a caller that needs to tell the two apart has to check
// the icon's size as well.
bool inked(const QIcon& icon) {
  const QImage image = icon.pixmap(24).toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

TEST(MenuButton, TheControlTogglesTheMenuBelowItAndIsMadeAnewWithTheOpenState) {
  QWidget window;
  window.resize(300, 200);
  std::vector<bool> builtOpen;
  int chosen = -1;
  std::vector<MenuButtonItem> items = {{.icon = {}, .label = "First", .onChosen = [&] { chosen = 0; }},
                                       {.icon = {}, .label = "Second", .onChosen = [&] { chosen = 1; }}};
  auto* button = new MenuButton(
      std::move(items),
      [&](QWidget* context, bool isOpen, std::function<void()> toggle) -> QWidget* {
        // Each build is recorded, so builtOpen shows both how often the control was made and with
        // which state.
        builtOpen.push_back(isOpen);
        auto* anchor = new QPushButton(isOpen ? "Close" : "Open", context);
        // The anchor is also the connection's context object, so the connection goes away with the
        // control when it is replaced.
        QObject::connect(anchor, &QPushButton::clicked, anchor, std::move(toggle));
        return anchor;
      },
      "QMenu { background: #223; }", &window);
  button->move(20, 30);
  window.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(builtOpen, std::vector<bool>{false});
  EXPECT_FALSE(button->isOpen());

  // The control is fetched through anchor() again before each use, because a toggle replaces it
  // and a pointer kept from an earlier state would be stale.
  qobject_cast<QPushButton*>(button->anchor())->click();
  QCoreApplication::processEvents();
  QMenu* menu = button->openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(builtOpen, (std::vector<bool>{false, true}));
  EXPECT_EQ(qobject_cast<QPushButton*>(button->anchor())->text(), "Close");
  EXPECT_EQ(menu->styleSheet(), "QMenu { background: #223; }");
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[1]->text(), "Second");
  EXPECT_EQ(menu->pos(), button->mapToGlobal(QPoint(0, button->height()))) << "at the control's lower left, no offset";

  qobject_cast<QPushButton*>(button->anchor())->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(button->isOpen()) << "the toggle closes an open menu";
  EXPECT_EQ(builtOpen, (std::vector<bool>{false, true, false}));

  button->toggle();
  // Triggering the action from code runs its callback but does not close the popup as a mouse
  // click would, hence the explicit close() that follows.
  button->openMenu()->actions()[1]->trigger();
  button->openMenu()->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(button->isOpen());
}

TEST(MenuButton, APickerMarksTheCurrentOptionAndLeavesTheCheckWidthBlankBesideTheOthers) {
  int selected = -1;
  const std::vector<MenuButtonItem> items =
      checkedChoiceItems({"Auto", "ecmwf_ifs025", "gfs_seamless"}, 1, Qt::green, [&](int i) { selected = i; });
  ASSERT_EQ(items.size(), 3u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(inked(items[i].icon), i == 1) << i;
    // A blank icon still has to be 24 by 24, otherwise the labels of the unmarked rows would not
    // line up with the marked one. An icon without sizes gives an invalid QSize here and fails.
    EXPECT_EQ(items[i].icon.availableSizes().value(0), QSize(24, 24)) << i;
  }
  // The entry passes on its own position in the label list, here 2.
  items[2].onChosen();
  EXPECT_EQ(selected, 2);
  // With no current option, neither row gets a mark.
  const std::vector<MenuButtonItem> none = checkedChoiceItems({"Auto", "gfs_seamless"}, std::nullopt, Qt::green, {});
  EXPECT_FALSE(inked(none[0].icon));
  EXPECT_FALSE(inked(none[1].icon));
  none[0].onChosen();  // no callback: nothing happens
}

// Writes a picture of the open menu and checks just that it could be saved; nothing is compared
// with a stored image.
TEST(MenuButton, Snapshot) {
  QWidget window;
  window.resize(260, 200);
  auto* button = new MenuButton(
      checkedChoiceItems({"Auto · ecmwf_ifs025", "ecmwf_ifs025", "ecmwf_ifs", "gfs_seamless", "icon_seamless"}, 0,
                         Qt::cyan, {}),
      [](QWidget* context, bool, std::function<void()> toggle) -> QWidget* {
        auto* anchor = new QPushButton("Auto · ecmwf_ifs025 ▾", context);
        QObject::connect(anchor, &QPushButton::clicked, anchor, std::move(toggle));
        return anchor;
      },
      {}, &window);
  window.show();
  button->toggle();
  QCoreApplication::processEvents();
  ASSERT_NE(button->openMenu(), nullptr);
  EXPECT_TRUE(button->openMenu()->grab().save(testing::snapshotDir() + QStringLiteral("/menu_button_menu.png")));
  button->openMenu()->close();
}

}  // namespace
}  // namespace orvane::common
