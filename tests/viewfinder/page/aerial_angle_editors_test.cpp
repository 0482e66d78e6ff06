/*
 * Turns clicks and drags on the roll, pitch and heading editors into a list of applied angles and
 * checks their values and order. Each entry pairs the degrees with a preview flag: pitch and
 * heading send previews while the pointer is held and a final value at release, whereas roll picks
 * are recorded as final. Start values beyond an editor's range are clamped or, for headings,
 * wrapped.
 */
#include "viewfinder/page/ui/aerial_angle_editors.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <utility>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "viewfinder/page/ui/angle_slider.h"
#include "viewfinder/page/ui/heading_dial.h"

namespace orvane::viewfinder {
namespace {

using Applied = std::vector<std::pair<double, bool>>;

class AerialAngleEditorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window.resize(380, 300);
  }
  QWidget window;
  Applied applied;
  AerialAngleApply record() {
    return [this](double degrees, bool preview) { applied.emplace_back(degrees, preview); };
  }
};

TEST_F(AerialAngleEditorsTest, TheRollEditorOffersItsChipsAndAppliesEveryPickFinal) {
  auto* editor = new RollEditor(89.6, aerialRollRange("custom"), record(), &window);
  editor->resize(380, 200);
  window.show();
  ASSERT_EQ(editor->chips().size(), 4u);
  const auto checked = [&] {
    std::vector<bool> states;
    for (QAbstractButton* chip : editor->chips()) states.push_back(chip->isChecked());
    return states;
  };
  EXPECT_EQ(checked(), (std::vector<bool>{false, true, false, false}));  // 89.6 is within half a degree of 90
  QTest::mouseClick(editor->chips()[2], Qt::LeftButton);
  EXPECT_EQ(applied, (Applied{{180, false}}));
  EXPECT_EQ(checked(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(editor->slider()->value(), 180);
  editor->grab().save("roll_editor_180.png");

  // A drag of the slider far left stops at the range's end, each step final.
  AngleSlider* slider = editor->slider();
  // The pointer moves 2900 px to the right, and right lowers the value, so the roll runs down from
  // 180 and stops at 0.
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(100, 50));
  QTest::mouseMove(slider, QPoint(3000, 50));
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(3000, 50));
  EXPECT_EQ(applied.back(), (std::pair<double, bool>{0, false}));
  EXPECT_EQ(checked(), (std::vector<bool>{true, false, false, false}));

  // Another preset's range: -40..400, the same four chips; the roll is clamped to it.
  Applied other;
  RollEditor wide(450, aerialRollRange("avata360"), [&](double d, bool p) { other.emplace_back(d, p); }, &window);
  EXPECT_EQ(wide.chips().size(), 4u);
  EXPECT_EQ(wide.rollDeg(), 400);
}

TEST_F(AerialAngleEditorsTest, ThePitchEditorPreviewsWhileDraggingAndAppliesAtTheEnd) {
  auto* editor = new PitchEditor(120, record(), &window);
  editor->resize(380, 120);
  window.show();
  AngleSlider* slider = editor->slider();
  // 120 is clamped to 90 at construction, so the drag below starts from 90 and, at 5 px per
  // degree, ends at 70.
  EXPECT_EQ(slider->value(), 90);
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(200, 50));
  QTest::mouseMove(slider, QPoint(300, 50));  // 100 px right: 20° lower
  ASSERT_FALSE(applied.empty());
  EXPECT_EQ(applied.back(), (std::pair<double, bool>{70, true}));
  // Release repeats the last previewed value with the flag cleared, so a listener that ignores
  // previews still gets 70.
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(300, 50));
  EXPECT_EQ(applied.back(), (std::pair<double, bool>{70, false}));
  editor->grab().save("pitch_editor_70.png");
}

TEST_F(AerialAngleEditorsTest, TheHeadingEditorPreviewsWhileTurningAndAppliesAtTheEnd) {
  auto* editor = new HeadingEditor(-30, record(), &window);
  window.show();
  HeadingDial* dial = editor->dial();
  // Negative headings wrap into one full turn: -30 + 360 = 330.
  EXPECT_EQ(dial->headingDeg(), 330);
  const QPoint centre(dial->width() / 2, dial->height() / 2);
  // Screen y grows downward, so 60 px below the centre is south, 180°. The press alone already
  // sends a preview, without a move.
  QTest::mousePress(dial, Qt::LeftButton, {}, centre + QPoint(0, 60));
  QTest::mouseRelease(dial, Qt::LeftButton, {}, centre + QPoint(0, 60));
  EXPECT_EQ(applied, (Applied{{180, true}, {180, false}}));
  editor->grab().save("heading_editor_180.png");
}

}  // namespace
}  // namespace orvane::viewfinder
