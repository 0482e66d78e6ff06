/*
 * Covers the registry of tour anchors and the anchor object that enters a control into it. One
 * shared registry holds for each id a widget and perhaps an activator; free functions register,
 * measure, tap and remove by id. A box needs a control that is on screen with a real size, and a
 * tap needs an activator. The fixture clears the registry before and after each test, since
 * entries would otherwise carry over.
 */
#include "home/tour/tour_anchor_registry.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "home/tour/tour_anchor.h"

namespace orvane::home {
namespace {

class TourAnchorRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TourAnchorRegistry::instance().clearForTesting();
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    window->move(100, 50);
  }
  void TearDown() override {
    window.reset();
    TourAnchorRegistry::instance().clearForTesting();
  }

  // Owns the widgets created with it as parent, so tests do not delete them by hand except where
  // deletion is the subject.
  std::unique_ptr<QWidget> window;
};

TEST_F(TourAnchorRegistryTest, ARegisteredControlOnScreenHasItsGlobalBox) {
  auto* button = new QPushButton("Menu", window.get());
  button->setGeometry(10, 20, 42, 42);
  registerTourAnchor("home.menu_button", button);
  window->show();
  const auto rect = tourAnchorRect("home.menu_button");
  ASSERT_TRUE(rect.has_value());
  EXPECT_EQ(*rect, QRect(button->mapToGlobal(QPoint(0, 0)), QSize(42, 42)));
  EXPECT_EQ(tourAnchorContext("home.menu_button"), button);
  EXPECT_FALSE(tourAnchorRect("home.rail.search")) << "not registered";
}

TEST_F(TourAnchorRegistryTest, AControlOffStageOrWithoutSizeIsNotOnScreen) {
  auto* stack = new QStackedWidget(window.get());
  stack->setGeometry(0, 0, 300, 200);
  auto* shown = new QWidget;
  auto* hiddenPage = new QWidget;
  stack->addWidget(shown);
  // Adding a page hands it to the stack, so the pages need no parent of their own. The tab is
  // hidden only through its page, which the registry has to notice.
  stack->addWidget(hiddenPage);
  auto* onHiddenPage = new QPushButton("Tab", hiddenPage);
  auto* flat = new QWidget(shown);
  flat->setGeometry(0, 0, 0, 30);
  registerTourAnchor("planning.astro", onHiddenPage);
  registerTourAnchor("flat", flat);
  window->show();
  EXPECT_FALSE(tourAnchorRect("planning.astro"));
  EXPECT_FALSE(tourAnchorRect("flat"));
  stack->setCurrentWidget(hiddenPage);
  EXPECT_TRUE(tourAnchorRect("planning.astro"));
  // Hiding the top window hides its descendants too, so being on the current page no longer helps.
  window->hide();
  EXPECT_FALSE(tourAnchorRect("planning.astro")) << "the window itself is hidden";
}

TEST_F(TourAnchorRegistryTest, UnregisteringWithAnotherControlLeavesTheRegistration) {
  auto* first = new QWidget(window.get());
  auto* second = new QWidget(window.get());
  registerTourAnchor("settings", first);
  registerTourAnchor("settings", second);  // the row was rebuilt
  unregisterTourAnchor("settings", first);
  EXPECT_EQ(tourAnchorContext("settings"), second);
  unregisterTourAnchor("settings", second);
  EXPECT_EQ(tourAnchorContext("settings"), nullptr);
}

TEST_F(TourAnchorRegistryTest, ActivationRunsTheActivatorOnlyWhenThereIsOne) {
  int taps = 0;
  auto* control = new QWidget(window.get());
  registerTourAnchor("with", control, [&taps] { ++taps; });
  // The activator belongs to the entry and not to the widget: the same control can be tapped under
  // one id and not under the other.
  registerTourAnchor("without", control);
  EXPECT_TRUE(activateTourAnchor("with"));
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(activateTourAnchor("without"));
  EXPECT_FALSE(activateTourAnchor("absent"));
}

TEST_F(TourAnchorRegistryTest, AnAnchorLivesWithItsControlAndTapsAButtonByDefault) {
  auto* button = new QPushButton("Layers", window.get());
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  auto* anchor = new TourAnchor(button, "home.rail.layers");
  // No activator was passed, so the click comes from the anchor's default for buttons.
  EXPECT_TRUE(activateTourAnchor("home.rail.layers"));
  EXPECT_EQ(clicks, 1);

  // Renaming moves the entry: the old id must be free afterwards and the new one lead to the same
  // button.
  anchor->setId("home.rail.vr");
  EXPECT_EQ(tourAnchorContext("home.rail.layers"), nullptr);
  EXPECT_EQ(tourAnchorContext("home.rail.vr"), button);

  // The registry must let go of the button here, since a later lookup would otherwise return a
  // deleted widget.
  delete button;
  EXPECT_EQ(TourAnchorRegistry::instance().find("home.rail.vr"), nullptr);

  auto* plain = new QWidget(window.get());
  new TourAnchor(plain, "home.datetime.slider");
  EXPECT_FALSE(activateTourAnchor("home.datetime.slider")) << "only buttons have a default activator";
}

}  // namespace
}  // namespace orvane::home
