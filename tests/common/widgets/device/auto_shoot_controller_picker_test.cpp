// The controller chip of an automation row: a plain tag for an outside
// controller that cannot be chosen, a chip for this application's and
// SharpCap's and for every choosable one, the phone's chip read as the
// application.
#include "common/widgets/device/auto_shoot_controller_picker.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"

namespace orvane::common {
namespace {

class AutoShootControllerPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application's palette, as at start-up, under the theme's own
    // background, so that the snapshots look as in the application.
    platform::ui::Theme::application();
    root.setAutoFillBackground(true);
    platform::ui::provideScope(&root, std::make_shared<platform::ui::Theme>());
    root.resize(200, 60);
  }
  void english() {
    LocalizationScope::provide(&root, root::lookupCardMessages(parseLocaleName("en")),
                               root::lookupAppLocalizations(parseLocaleName("en")));
  }
  QWidget root;
};

TEST_F(AutoShootControllerPickerTest, EachLabelAndActionGivesItsForm) {
  english();
  const struct {
    const char* label;
    bool tappable;
    bool chip;
    const char* shown;
  } cases[] = {
      {"SC", false, true, "SC"},    {"App", false, true, "App"},    {"Phone", false, false, "Phone"},
      {"Phone", true, true, "App"}, {"NINA", false, false, "NINA"}, {"NINA", true, true, "NINA"},
      {"SC", true, true, "SC"},
  };
  for (const auto& c : cases) {
    int presses = 0;
    auto picker = std::make_unique<AutoShootControllerPicker>(
        c.label, c.tappable ? std::function<void()>([&presses] { ++presses; }) : nullptr, false, &root);
    root.show();
    picker->show();
    const std::string name = std::string(c.label) + (c.tappable ? " tappable" : "");
    EXPECT_EQ(picker->shownText(), c.shown) << name;
    ASSERT_EQ(picker->chip() != nullptr, c.chip) << name;
    if (!c.chip) continue;
    EXPECT_EQ(picker->chip()->size(), QSize(36, 28)) << name;
    EXPECT_EQ(picker->chip()->toolTip(), c.label) << name;
    EXPECT_EQ(picker->chip()->isEnabled(), c.tappable) << name;
    QTest::mouseClick(picker->chip(), Qt::LeftButton);
    EXPECT_EQ(presses, c.tappable ? 1 : 0) << name;
  }
}

TEST_F(AutoShootControllerPickerTest, TheSelectedChipTakesTheAccentFill) {
  english();
  AutoShootControllerPicker selected(
      "App", [] {}, true, &root);
  AutoShootControllerPicker unselected(
      "SC", [] {}, false, &root);
  AutoShootControllerPicker tag("NINA", nullptr, false, &root);
  selected.move(10, 10);
  unselected.move(60, 10);
  tag.move(110, 10);
  root.show();
  const auto& colours = platform::ui::Theme::of(&root).colors();
  const QImage picture = root.grab().toImage();
  picture.save(testing::snapshotDir() + "/auto_shoot_controller_picker.png");
  // A point inside each chip's fill, clear of the label.
  EXPECT_EQ(picture.pixelColor(selected.mapTo(&root, QPoint(4, 14))), colours.accent);
  EXPECT_EQ(picture.pixelColor(unselected.mapTo(&root, QPoint(4, 14))), colours.surfaceAlt);
}

TEST_F(AutoShootControllerPickerTest, ControllerNamesAreReadInTheViewsLanguage) {
  LocalizationScope::provide(&root, root::lookupCardMessages(parseLocaleName("de")),
                             root::lookupAppLocalizations(parseLocaleName("de")));
  AutoShootControllerPicker phone(
      "Telefon", [] {}, false, &root);
  ASSERT_NE(phone.chip(), nullptr);
  EXPECT_EQ(phone.shownText(), "App");
  EXPECT_EQ(phone.chip()->toolTip(), "Telefon");
  AutoShootControllerPicker english(
      "Phone", [] {}, false, &root);
  EXPECT_EQ(english.shownText(), "Phone");
}

}  // namespace
}  // namespace orvane::common
