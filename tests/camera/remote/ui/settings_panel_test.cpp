/*
 * Drives the settings panel in a real window and checks its tab, its wheels and its header
 * buttons. A test normally calls open(), which puts a panel into the fixture's window, then finds
 * child widgets by object name and settles a wheel or clicks a button. The wheels write to
 * settings that outlive a single test, so the fixture's destructor sets them back to their
 * starting values. The header's two actions come out through callbacks that the fixture counts.
 */
#include "camera/remote/ui/settings_panel.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "camera/remote/preview_settings.h"
#include "camera/remote/ui/composition_grid_picker.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/value_picker.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_messages.h"
#include "root/locales/message_classes.h"

namespace orvane::camera {
namespace {

using common::CompositionGridMode;
using G = CompositionGridMode;

class SettingsPanelTest : public ::testing::Test {
 protected:
  SettingsPanelTest() {
    // The English texts hang on the window, which open() passes to the panel as its parent, so
    // they have to be there before a panel is built. The tests compare literal English labels.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    window.resize(390, 700);
    // A layout built with a widget as parent installs itself there and is owned by it; open()
    // relies on this one being a QVBoxLayout.
    new QVBoxLayout(&window);
  }
  ~SettingsPanelTest() override {
    // The panel goes first, while the window is alive: a deleted child leaves its parent, so the
    // window does not delete it again. It also means that no wheel is left to follow the resets
    // below. A test that never opened a panel deletes a null pointer, which does nothing.
    delete panel;
    // The settings are the process's: back to their start.
    framingGuide().setValue(G::oneByOne);
    previewRotationSetting().setValue(0);
    previewMirrorSetting().setValue(PreviewMirrorMode::none);
  }
  void open() {
    panel = new SettingsPanel([this] { ++closes; }, [this] { ++disconnects; }, &window);
    auto* column = static_cast<QVBoxLayout*>(window.layout());
    column->addWidget(panel);
    // The stretch takes the spare height, so the panel stays at the top instead of being pulled
    // out over the 700 pixels.
    column->addStretch(1);
    window.show();
  }
  // T must be the picker's exact value type: a wrong T gives null just as an unknown name does.
  // The widget is searched for on each call, so a second call finds the current one.
  template <typename T>
  common::ValuePicker<T>* wheel(const char* key) const {
    return dynamic_cast<common::ValuePicker<T>*>(panel->findChild<QWidget*>(QString::fromLatin1(key)));
  }
  // Runs the offered values through the picker's own labelOf, so the result has the texts in wheel
  // order.
  template <typename T>
  std::vector<std::string> labelsOf(const common::ValuePicker<T>& picker) const {
    std::vector<std::string> labels;
    for (const T& value : picker.params().values) labels.push_back(picker.params().labelOf(value).toStdString());
    return labels;
  }
  // The picture is only written, not compared with a reference; the test fails if saving fails.
  void snapshot(const std::string& name) {
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/settings_panel_" + QString::fromStdString(name) +
                                   ".png"));
  }

  QWidget window;
  SettingsPanel* panel = nullptr;
  int closes = 0;
  int disconnects = 0;
};

TEST_F(SettingsPanelTest, TheDisplayTabHoldsTheFramingRotationAndMirrorWheelsInOrder) {
  open();
  auto* tabs = panel->findChild<QTabWidget*>(QStringLiteral("settings_tabs"));
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), "Display");
  EXPECT_EQ(tabs->widget(0)->objectName(), "display");
  std::vector<std::string> order;
  // Only direct children are visited, in the order they were added to the page, so inner parts of
  // a wheel are not mistaken for entries.
  for (QWidget* child : tabs->widget(0)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The framing wheel sits inside the grid picker, so its name is read from the picker's first
    // child widget; the other two wheels are direct children.
    if (auto* grid = dynamic_cast<CompositionGridPicker*>(child)) {
      order.push_back(grid->findChild<QWidget*>()->objectName().toStdString());
    } else if (child->objectName().startsWith("ridizu_wheel")) {
      order.push_back(child->objectName().toStdString());
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"ridizu_wheel_framing", "ridizu_wheel_preview_rotation",
                                             "ridizu_wheel_preview_mirror"}));
  snapshot("display");
}

TEST_F(SettingsPanelTest, TheFramingGuideWheelOpensOnOneByOneAndNeverOffersGrids) {
  open();
  auto* framing = wheel<G>("ridizu_wheel_framing");
  ASSERT_NE(framing, nullptr);
  EXPECT_EQ(framing->params().value, G::oneByOne);
  EXPECT_EQ(framing->params().label, "Framing Guides");
  // G::grids is missing from this list, although it does have a label, as the next test shows.
  EXPECT_EQ(framing->params().values,
            (std::vector<G>{G::none, G::oneByOne, G::second, G::third, G::fourth, G::sixth, G::goldenRatio, G::diagonal,
                            G::triangle, G::reverseTriangle, G::thirdDiagonal, G::fourthDiagonal, G::fourBySix}));
  EXPECT_EQ(labelsOf(*framing),
            (std::vector<std::string>{"Off", "1x1", "2x2", "3x3", "4x4", "6x6", "Golden Ratio", "Diagonal", "Triangle",
                                      "Reverse Triangle", "3x3+Diagonal", "4x4+Diagonal", "4x6"}));
}

// No panel is opened here: the label function needs only the texts provided on the window.
TEST_F(SettingsPanelTest, EveryGuideHasItsLabelGridsIncluded) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(&window));
  const std::pair<G, const char*> table[] = {
      {G::none, "Off"},
      {G::second, "2x2"},
      {G::third, "3x3"},
      {G::fourth, "4x4"},
      {G::sixth, "6x6"},
      {G::goldenRatio, "Golden Ratio"},
      {G::diagonal, "Diagonal"},
      {G::triangle, "Triangle"},
      {G::reverseTriangle, "Reverse Triangle"},
      {G::thirdDiagonal, "3x3+Diagonal"},
      {G::fourthDiagonal, "4x4+Diagonal"},
      {G::fourBySix, "4x6"},
      {G::grids, "Grids"},
      {G::oneByOne, "1x1"},
  };
  for (const auto& [mode, label] : table) EXPECT_EQ(compositionGridLabel(texts, mode), label);
}

TEST_F(SettingsPanelTest, AChosenGuideIsStoredAndFollowedNotifyingOnlyOnAChange) {
  open();
  int notified = 0;
  const platform::ListenerHandle listening = framingGuide().addListener([&] { ++notified; });
  auto* framing = wheel<G>("ridizu_wheel_framing");
  // Calling onSettled directly stands in for a spin. It takes a position in the values, not a
  // value: 0 is none, 1 is oneByOne, 2 is second, 3 is third.
  framing->wheel()->onSettled(3);  // 3x3
  EXPECT_EQ(framingGuide().value(), G::third);
  EXPECT_EQ(notified, 1);
  // Storing the value that is already there must not notify, so the count stays at 1.
  framingGuide().setValue(G::third);
  EXPECT_EQ(notified, 1);
  // Set elsewhere, the wheel follows.
  framingGuide().setValue(G::none);
  EXPECT_EQ(notified, 2);
  // The wheel is looked up again, so the check also holds if the panel has put a new picker in
  // place of the old one.
  EXPECT_EQ(wheel<G>("ridizu_wheel_framing")->params().value, G::none);
}

TEST_F(SettingsPanelTest, TheRotationAndMirrorWheelsWriteThePreviewSettings) {
  open();
  auto* rotation = wheel<int>("ridizu_wheel_preview_rotation");
  auto* mirror = wheel<PreviewMirrorMode>("ridizu_wheel_preview_mirror");
  ASSERT_TRUE(rotation && mirror);
  EXPECT_EQ(labelsOf(*rotation), (std::vector<std::string>{"0°", "90°", "180°", "270°"}));
  EXPECT_EQ(rotation->params().label, "Preview Rotation");
  EXPECT_EQ(mirror->params().label, "Mirror");
  EXPECT_EQ(labelsOf(*mirror), (std::vector<std::string>{"None", "Horizontal", "Vertical", "Both"}));
  rotation->wheel()->onSettled(3);
  // The setting keeps the position and not the degrees: the entry labelled 270° is stored as 3.
  EXPECT_EQ(previewRotationSetting().value(), 3);
  mirror->wheel()->onSettled(2);
  EXPECT_EQ(previewMirrorSetting().value(), PreviewMirrorMode::vertical);
}

TEST_F(SettingsPanelTest, TheHeaderDisconnectsAndCloses) {
  open();
  auto* unlink = panel->findChild<QToolButton*>(QStringLiteral("settings_disconnect"));
  ASSERT_NE(unlink, nullptr);
  EXPECT_EQ(unlink->toolTip(), "Disconnect");
  QTest::mouseClick(unlink, Qt::LeftButton);
  EXPECT_EQ(disconnects, 1);
  QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("panel_close")), Qt::LeftButton);
  EXPECT_EQ(closes, 1);
  // Still 1 after the second click: closing the panel does not disconnect as well.
  EXPECT_EQ(disconnects, 1);
}

}  // namespace
}  // namespace orvane::camera
