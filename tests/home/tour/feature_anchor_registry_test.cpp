/*
 * Checks the registry that maps an id to a live widget and an optional activator, and the anchor
 * object that keeps such an entry for its control. The registry is one shared instance, mostly
 * reached through free functions, so the fixture empties it around each test. A lookup goes from
 * the id to the widget and on to its box in global coordinates, and gives nothing for an unknown
 * id or a control that cannot be seen.
 */
#include "home/tour/feature_anchor_registry.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "home/tour/feature_anchor.h"

namespace orvane::home {
namespace {

class TourAnchorRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FeatureAnchorRegistry::instance().clearForTesting();
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    // Off the screen's origin, so a box left in window coordinates would not pass for a global
    // one.
    window->move(100, 50);
  }
  void TearDown() override {
    // The window takes its child widgets with it, so they are gone before the registry is emptied.
    window.reset();
    FeatureAnchorRegistry::instance().clearForTesting();
  }

  std::unique_ptr<QWidget> window;
};

TEST_F(TourAnchorRegistryTest, ARegisteredControlOnScreenHasItsGlobalBox) {
  auto* button = new QPushButton("Menu", window.get());
  button->setGeometry(10, 20, 42, 42);
  registerFeatureAnchor("home.menu_button", button);
  window->show();
  const auto rect = featureAnchorRect("home.menu_button");
  ASSERT_TRUE(rect.has_value());
  EXPECT_EQ(*rect, QRect(button->mapToGlobal(QPoint(0, 0)), QSize(42, 42)));
  EXPECT_EQ(featureAnchorContext("home.menu_button"), button);
  EXPECT_FALSE(featureAnchorRect("home.rail.search")) << "not registered";
}

TEST_F(TourAnchorRegistryTest, AControlOffStageOrWithoutSizeIsNotOnScreen) {
  auto* stack = new QStackedWidget(window.get());
  stack->setGeometry(0, 0, 300, 200);
  auto* shown = new QWidget;
  auto* hiddenPage = new QWidget;
  // The first page added becomes the current one, so the second page and its tab start hidden.
  stack->addWidget(shown);
  stack->addWidget(hiddenPage);
  auto* onHiddenPage = new QPushButton("Tab", hiddenPage);
  auto* flat = new QWidget(shown);
  // Its page is shown, but a width of 0 leaves no area to highlight.
  flat->setGeometry(0, 0, 0, 30);
  registerFeatureAnchor("planning.astro", onHiddenPage);
  registerFeatureAnchor("flat", flat);
  window->show();
  EXPECT_FALSE(featureAnchorRect("planning.astro"));
  EXPECT_FALSE(featureAnchorRect("flat"));
  stack->setCurrentWidget(hiddenPage);
  EXPECT_TRUE(featureAnchorRect("planning.astro"));
  window->hide();
  EXPECT_FALSE(featureAnchorRect("planning.astro")) << "the window itself is hidden";
}

TEST_F(TourAnchorRegistryTest, UnregisteringWithAnotherControlLeavesTheRegistration) {
  auto* first = new QWidget(window.get());
  auto* second = new QWidget(window.get());
  registerFeatureAnchor("settings", first);
  registerFeatureAnchor("settings", second);  // the row was rebuilt
  // The old row says goodbye after the new one has registered, so removal must compare the control
  // and not just the id.
  unregisterFeatureAnchor("settings", first);
  EXPECT_EQ(featureAnchorContext("settings"), second);
  unregisterFeatureAnchor("settings", second);
  EXPECT_EQ(featureAnchorContext("settings"), nullptr);
}

TEST_F(TourAnchorRegistryTest, ActivationRunsTheActivatorOnlyWhenThereIsOne) {
  int taps = 0;
  auto* control = new QWidget(window.get());
  registerFeatureAnchor("with", control, [&taps] { ++taps; });
  registerFeatureAnchor("without", control);
  EXPECT_TRUE(activateFeatureAnchor("with"));
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(activateFeatureAnchor("without"));
  EXPECT_FALSE(activateFeatureAnchor("absent"));
}

TEST_F(TourAnchorRegistryTest, AnAnchorLivesWithItsControlAndTapsAButtonByDefault) {
  auto* button = new QPushButton("Layers", window.get());
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
  auto* anchor = new FeatureAnchor(button, "home.rail.layers");
  EXPECT_TRUE(activateFeatureAnchor("home.rail.layers"));
  EXPECT_EQ(clicks, 1);

  anchor->setId("home.rail.vr");
  EXPECT_EQ(featureAnchorContext("home.rail.layers"), nullptr);
  EXPECT_EQ(featureAnchorContext("home.rail.vr"), button);

  // Nobody unregisters by hand here: the entry has to go with the control, or the registry would
  // keep a pointer to a deleted widget.
  delete button;
  EXPECT_EQ(FeatureAnchorRegistry::instance().find("home.rail.vr"), nullptr);

  auto* plain = new QWidget(window.get());
  new FeatureAnchor(plain, "home.datetime.slider");
  EXPECT_FALSE(activateFeatureAnchor("home.datetime.slider")) << "only buttons have a default activator";
}

}  // namespace
}  // namespace orvane::home
