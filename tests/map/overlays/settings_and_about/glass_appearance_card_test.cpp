/*
 * Checks the glass look's opacity setting from both ends, first through the conversion and setter
 * functions called directly, then through a real card whose slider and switch are driven like a
 * user's. Slider positions are percent transparency, while the setting and the preference hold
 * opacity, so an expected opacity is one minus the slider's share. The settings and the
 * preferences are process-wide singletons, so the fixture resets them before a test starts.
 * Notices to listeners travel through the microtask queue, and a test that looks at their effect
 * drains it first.
 */
#include "map/overlays/settings_and_about/ui/glass_appearance_card.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <QTest>

#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/settings/glass_chrome_settings.h"
#include "common/widgets/device/device_panels.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/settings_and_about/glass_chrome_opacity.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::GlassChromeSettings;

// The leading :: is needed, because inside orvane a plain testing finds orvane::testing before
// GoogleTest's namespace.
class GlassAppearanceCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both the live setting and the stored key have to go, or a value saved by an earlier test
    // would become this one's starting point.
    GlassChromeSettings::instance().resetForTesting();
    platform::Preferences::instance().remove(kGlassChromeOpacityKey);
    window.resize(420, 260);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  void TearDown() override { GlassChromeSettings::instance().resetForTesting(); }
  // The window owns the card and no layout places it, so it is sized by hand. Tests that want the
  // card built with the look on call setEnabled(true) first.
  GlassAppearanceCard* openCard() {
    auto* card = new GlassAppearanceCard(&window);
    card->resize(window.size());
    window.show();
    return card;
  }
  // Empty while nothing has been written. Tests compare with value_or(-1), and since -1 lies
  // outside the opacity range a missing value fails the comparison.
  std::optional<double> storedOpacity() { return platform::Preferences::instance().getDouble(kGlassChromeOpacityKey); }
  // As a fixture member the window outlives TearDown, so a card is still alive when the settings
  // are reset there.
  QWidget window;
};

TEST_F(GlassAppearanceCardTest, TransparencyIsTheComplementOfOpacityClampedToTheSlidersRange) {
  const struct {
    double opacity;
    int percent;
  } cases[] = {{0.72, 28}, {0.35, 65}, {0.95, 5}, {0.2, 65}, {1.0, 5}};
  // 0.72 gives 100 - 72 = 28. Opacity is held to 0.35 through 0.95 first, so 0.2 counts as 0.35
  // and gives 65, and 1.0 counts as 0.95 and gives 5.
  for (const auto& c : cases) EXPECT_EQ(glassTransparencyPercent(c.opacity), c.percent) << c.opacity;
  EXPECT_EQ(glassPercentText("en", 28), "28%");
  // Only the digits are looked for, since locales differ in the spacing before the percent sign.
  EXPECT_NE(glassPercentText("de", 28).find("28"), std::string::npos);
}

TEST_F(GlassAppearanceCardTest, ASlideAppliesOneMinusTheValueWithinTheGlassRangeAndStoresNothing) {
  const struct {
    double slider;  // percent transparency
    double opacity;
  } cases[] = {{5, 0.95}, {65, 0.35}, {28, 0.72}, {0, 0.95}, {80, 0.35}, {-10, 0.95}, {std::nan(""), 0.72}};
  for (const auto& c : cases) {
    // 0.5 is none of the expected results, so a call that changed nothing would fail. A slider
    // value of 80 asks for 0.2 and is held at 0.35, -10 asks for 1.1 and is held at 0.95, and NaN
    // ends at 0.72.
    GlassChromeSettings::instance().setOpacityUnsaved(0.5);
    orvane::testing::runTask(setGlassChromeOpacity(1.0 - c.slider / 100.0, false));
    EXPECT_NEAR(GlassChromeSettings::instance().opacity(), c.opacity, 1e-12) << c.slider;
  }
  EXPECT_FALSE(storedOpacity().has_value());
}

TEST_F(GlassAppearanceCardTest, ADragEndAtTheCurrentValueStoresItAndTellsNoListener) {
  GlassChromeSettings::instance().setOpacityUnsaved(0.6);
  platform::drainMicrotasks();  // that change's own notice
  int notified = 0;
  const platform::ListenerHandle listener = GlassChromeSettings::instance().addListener([&] { ++notified; });
  // Without the second argument the call also stores. The live value is already 0.6, so there is
  // nothing to announce, yet the preference must still be written because sliding alone stores
  // nothing.
  orvane::testing::runTask(setGlassChromeOpacity(0.6));
  platform::drainMicrotasks();
  EXPECT_EQ(notified, 0);
  EXPECT_NEAR(storedOpacity().value_or(-1), 0.6, 1e-12);
}

TEST_F(GlassAppearanceCardTest, SwitchingTheLookOffDisablesTheSliderAndKeepsTheStoredOpacity) {
  GlassChromeSettings::instance().setEnabled(true);
  GlassAppearanceCard* card = openCard();
  // The slider is not held down here, so the new value is stored at once as 1 - 0.40 = 0.6.
  card->transparencySlider()->slider()->setValue(40);
  ASSERT_NEAR(storedOpacity().value_or(-1), 0.6, 1e-12);
  QTest::mouseClick(card->enabledSwitch(), Qt::LeftButton);
  platform::drainMicrotasks();
  EXPECT_FALSE(GlassChromeSettings::instance().enabled());
  EXPECT_FALSE(card->transparencySlider()->slider()->isEnabled());
  EXPECT_NEAR(storedOpacity().value_or(-1), 0.6, 1e-12);
  EXPECT_NEAR(GlassChromeSettings::instance().opacity(), 0.6, 1e-12);
}

TEST_F(GlassAppearanceCardTest, TheCardShowsTheCurrentTransparencyAndPutsTheSliderThere) {
  GlassChromeSettings::instance().setEnabled(true);
  GlassAppearanceCard* card = openCard();
  // With the setting reset and no stored key the opacity is 0.72, hence 28.
  EXPECT_EQ(card->currentTransparency()->text(), "28%");
  EXPECT_EQ(card->transparencySlider()->slider()->value(), 28);
  EXPECT_TRUE(card->transparencySlider()->slider()->isEnabled());
  window.grab().save(QStringLiteral("glass_appearance_card.png"));
}

TEST_F(GlassAppearanceCardTest, SliderEndsSetTheOpacityRangeAndStoreIt) {
  GlassChromeSettings::instance().setEnabled(true);
  GlassAppearanceCard* card = openCard();
  card->transparencySlider()->slider()->setValue(65);
  EXPECT_DOUBLE_EQ(GlassChromeSettings::instance().opacity(), 0.35);
  EXPECT_DOUBLE_EQ(storedOpacity().value_or(-1), 0.35);
  card->transparencySlider()->slider()->setValue(5);
  EXPECT_DOUBLE_EQ(GlassChromeSettings::instance().opacity(), 0.95);
}

TEST_F(GlassAppearanceCardTest, WhileDraggingNothingIsStoredAndTheReleaseStoresOnce) {
  GlassChromeSettings::instance().setEnabled(true);
  GlassAppearanceCard* card = openCard();
  QSlider* slider = card->transparencySlider()->slider();
  // A slider marked as down counts as a drag in progress, so 40 and then 45 move the live opacity,
  // in the end to 1 - 0.45 = 0.55, without a write.
  slider->setSliderDown(true);
  slider->setValue(40);
  slider->setValue(45);
  platform::drainMicrotasks();
  EXPECT_NEAR(GlassChromeSettings::instance().opacity(), 0.55, 1e-9);
  EXPECT_EQ(card->currentTransparency()->text(), "45%");
  EXPECT_FALSE(storedOpacity().has_value()) << "a drag writes nothing until it ends";
  // A card that built a new slider on a settings notice would drop the held thumb in mid-drag, so
  // it must be the same object.
  EXPECT_EQ(card->transparencySlider()->slider(), slider) << "the slider survives its own drag";
  slider->setSliderDown(false);
  EXPECT_NEAR(storedOpacity().value_or(-1), 0.55, 1e-9);
}

TEST_F(GlassAppearanceCardTest, WithTheGlassLookOffTheSliderIsDisabledAndItsLabelsMuted) {
  GlassAppearanceCard* card = openCard();
  EXPECT_FALSE(card->transparencySlider()->slider()->isEnabled());
  // Only a difference between the muted and the normal colour is asked for, so the exact shades
  // may change.
  const QColor low = card->transparencySlider()->lowLabel()->palette().color(QPalette::WindowText);
  GlassChromeSettings::instance().setEnabled(true);
  platform::drainMicrotasks();
  const QColor on = card->transparencySlider()->lowLabel()->palette().color(QPalette::WindowText);
  EXPECT_NE(low, on);
  window.grab().save(QStringLiteral("glass_appearance_card_on.png"));
}

TEST_F(GlassAppearanceCardTest, AStoredOpacityBelowTheRangeShowsAsSixtyFivePercent) {
  GlassChromeSettings::instance().setEnabled(true);
  // The setter raises 0.1 to 0.35 before storing, so the slider's 65 and the preference both come
  // from the clamped value.
  testing::runTask(setGlassChromeOpacity(0.1));
  GlassAppearanceCard* card = openCard();
  EXPECT_EQ(card->transparencySlider()->slider()->value(), 65);
  EXPECT_DOUBLE_EQ(storedOpacity().value_or(-1), 0.35) << "the kept value is stored";
}

}  // namespace
}  // namespace orvane::map
