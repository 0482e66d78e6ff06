/*
 * Opens the region fill dialog in a real window, works its controls and checks the choice it
 * closes with. Each test goes through choose(), which starts the dialog as a coroutine, hands it
 * to the test's callback and then runs the event loop until the answer has arrived. A callback
 * therefore has to end by clicking one of the closing buttons. Colours travel as 0xAARRGGBB
 * numbers, with the opacity in the top byte.
 */
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <functional>
#include <optional>

#include "map/regions/ui/action_text_button.h"
#include "map/regions/ui/hsv_colour_picker.h"
#include "map/regions/ui/region_fill_dialog.h"
#include "map/regions/map_view_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::map {
namespace {

class RegionFillDialogTest : public testing::MapViewTest {
 protected:
  // Opens the dialog for `fill`, lets `act` work on it, and answers what it closed with.
  std::optional<RegionFillChoice> choose(std::uint32_t fill, const std::function<void(RegionFillDialog*)>& act) {
    bool done = false;
    std::optional<RegionFillChoice> choice;
    // Captures nothing and takes pointers instead: parameters are copied into the coroutine's
    // frame, while captures would live in the lambda object. The pointers lead to locals of
    // choose(), which is why it waits for `finished` before returning.
    auto run = [](const QWidget* context, std::uint32_t current, bool* finished,
                  std::optional<RegionFillChoice>* out) -> QCoro::Task<> {
      *out = co_await showRegionFillDialog(context, current);
      *finished = true;
    };
    // The task starts at once and runs until it waits for the dialog's answer.
    run(home, fill, &done, &choice);
    settle();
    auto* dialog = window->findChild<RegionFillDialog*>();
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) return std::nullopt;
    act(dialog);
    // Transitions run on the manual clock, so each check has to settle, or the closing dialog
    // would stand still.
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
      settle();
      return done;
    }));
    return choice;
  }
};

TEST_F(RegionFillDialogTest, ShowsTheFillAtFullOpacityAndItsOpacityAsPercent) {
  std::optional<RegionFillChoice> saved = choose(0x80FF0000u, [&](RegionFillDialog* dialog) {
    EXPECT_EQ(dialog->picker()->colour(), QColor(255, 0, 0));
    EXPECT_EQ(dialog->opacityLine()->text(), "Opacity: 50%");  // 0x80 / 255 = 0.502
    // The slider has 200 steps of half a percent: 128 / 255 x 200 = 100.4, shown as 100.
    EXPECT_EQ(dialog->opacitySlider()->value(), 100);
    EXPECT_EQ(dialog->opacitySlider()->maximum(), 200);
    // The title, then the buttons in their order.
    EXPECT_EQ(dialog->originalStyleButton()->text(), "Restore KML Fill");
    EXPECT_EQ(dialog->cancelButton()->text(), "Cancel");
    EXPECT_EQ(dialog->saveButton()->kind(), ActionTextButton::Kind::filled);
    EXPECT_LT(dialog->originalStyleButton()->x(), dialog->cancelButton()->x());
    EXPECT_LT(dialog->cancelButton()->x(), dialog->saveButton()->x());
    window->grab().save(snapshotPath("region_fill_dialog"));
    dialog->saveButton()->click();
  });
  ASSERT_TRUE(saved);
  // Saved unchanged: the colour comes back with its own opacity.
  EXPECT_EQ(saved->fillColour, 0x80FF0000u);
}

TEST_F(RegionFillDialogTest, SavesThePickedHueWithTheSliderOpacity) {
  const auto transparent = choose(0x80FF0000u, [](RegionFillDialog* dialog) {
    dialog->opacitySlider()->setValue(0);
    EXPECT_EQ(dialog->opacityLine()->text(), "Opacity: 0%");
    dialog->saveButton()->click();
  });
  ASSERT_TRUE(transparent);
  // Opacity 0 clears just the top byte; the red stays in the value.
  EXPECT_EQ(transparent->fillColour, 0x00FF0000u);

  // A click at the top right of the area picks the full hue; the hue slider's middle is cyan.
  const auto picked = choose(0xFF808080u, [](RegionFillDialog* dialog) {
    HsvColourPicker* picker = dialog->picker();
    const QRect hue = picker->hueRect();
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(hue.left() + hue.width() / 2, hue.center().y()));
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->areaRect().topRight());
    dialog->opacitySlider()->setValue(150);
    EXPECT_EQ(dialog->opacityLine()->text(), "Opacity: 75%");
    dialog->saveButton()->click();
  });
  ASSERT_TRUE(picked && picked->fillColour);
  const QColor colour = QColor::fromRgba(*picked->fillColour);
  // Slider 150 of 200 is 0.75, and 0.75 x 255 = 191.25. The other channels get some slack because
  // they come from pixel positions.
  EXPECT_EQ(colour.alpha(), 191);  // 0.75 x 255 rounded
  EXPECT_LE(colour.red(), 4);
  EXPECT_GE(colour.green(), 250);
  EXPECT_GE(colour.blue(), 250);
}

TEST_F(RegionFillDialogTest, OriginalStyleIsAChoiceAndCancelIsNone) {
  const auto original = choose(0x22FFFFFFu, [](RegionFillDialog* dialog) { dialog->originalStyleButton()->click(); });
  ASSERT_TRUE(original);
  // Two levels of optional: a choice without a colour means the original style, no choice at all
  // means cancelled.
  EXPECT_EQ(original->fillColour, std::nullopt);
  const auto cancelled = choose(0x22FFFFFFu, [](RegionFillDialog* dialog) { dialog->cancelButton()->click(); });
  EXPECT_EQ(cancelled, std::nullopt);
}

}  // namespace
}  // namespace orvane::map
