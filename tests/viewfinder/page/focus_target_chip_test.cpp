// The focus chip and its mark over a real page, and the model warnings card.
#include "viewfinder/page/ui/focus_target_chip.h"

#include <QTest>
#include <chrono>
#include <cmath>

#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "common/settings/exposure_settings.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/model_warnings_card.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

// Runs the chip, the mark and the warnings card inside a whole page, and changes that page only
// through its state or through real clicks. Each test opens its own page, so SetUp has to leave
// everything the page reads while opening in place.
class FocusTargetChipTest : public testing::ViewfinderPageSheetTest {
 protected:
  void SetUp() override {
    ViewfinderPageSheetTest::SetUp();
    // The camera body and the aperture are kept outside the page. Both are reset before a page
    // opens because the expected hyperfocal distance is worked out from them.
    common::resetCameraPreferencesForTesting();
    common::exposureSettings().resetForTesting();
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
  }
  void TearDown() override {
    // The resets are repeated after the test, so a body or aperture set while it ran does not
    // carry over into other tests of the same process.
    ViewfinderPageSheetTest::TearDown();
    common::resetCameraPreferencesForTesting();
    common::exposureSettings().resetForTesting();
  }
  // Builds a target by hand instead of picking one from the scene, so its place and distance are
  // known exactly. The distance is in metres: 12 is shown as "12 m".
  static FocusTarget ridgeAt(common::PlanePoint point, double distance) {
    FocusTarget target;
    target.anchor = point;
    target.point = point;
    target.distance = distance;
    target.label = "Ridge";
    target.valid = true;
    return target;
  }
  // The position is in the clicked view's own coordinates, not the page's.
  void clickAt(QWidget* view, QPoint at) { QTest::mouseClick(view, Qt::LeftButton, {}, at); }
};

// Walks one page through hidden, shown, unfolded, each choice tapped and folded again. The steps
// depend on their order: the custom choice, for example, is tapped while infinity is the mode in
// force.
TEST_F(FocusTargetChipTest, TheChipNamesTheFocusAndItsChoicesSetTheDistance) {
  openPage(common::GeoPoint{46.5, 8.45});
  ASSERT_TRUE(page->state().scene);
  FocusTargetChip* chip = focusTargetChipOf(*page);
  FocusMarkView* mark = focusMarkOf(*page);
  ASSERT_NE(chip, nullptr);
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(chip->isVisible()) << "no focus target, no depth of field";

  // A target without the depth of field shows nothing either.
  page->update([&](ViewfinderPageState& s) { s.focusTarget = ridgeAt({480, 300}, 12); });
  EXPECT_FALSE(chip->isVisible());

  // The target set above is still in the state, so this completes the pair of conditions. Chip and
  // mark must appear within the update itself, which is why the arrival look can be read before
  // settle() runs the animation out.
  page->update([&](ViewfinderPageState& s) { s.dofBokehOn = true; });
  ASSERT_TRUE(chip->isVisible());
  ASSERT_TRUE(mark->isVisible());
  // The mark arrives wide and faint and settles at 28 px, fully opaque.
  EXPECT_EQ(mark->drawnLook(), (FocusMarkLook{40, 0}));
  // QRectF gives the true centre, while QRect::center() works in whole pixels: for a 40 px box
  // starting at 460 it gives 479 instead of 480.
  EXPECT_EQ(QRectF(mark->geometry()).center(), QPointF(480, 300)) << "centred on where the focus was aimed";
  settle();
  EXPECT_NEAR(mark->drawnLook().size, 28, 1e-9);
  EXPECT_EQ(mark->drawnLook().opacity, 1);

  EXPECT_EQ(chip->inputs().text, QStringLiteral("Ridge \u00b7 12 m"));
  EXPECT_FALSE(chip->inputs().expanded);
  // While the chip is folded a choice is looked up as null, not as a hidden widget, so the choices
  // are fetched only after the unfolding.
  EXPECT_EQ(chip->choice(FocusChoice::hyperfocal), nullptr);
  // Placed inside the callout bounds, clear of the control column, near the
  // anchor that stands close to the middle across.
  const BodyRect rail = page->state().panels.controlColumnRect;
  // With no measured column the check of the chip's right edge would be made against 0 and mean
  // nothing.
  ASSERT_GT(rail.left, 0);
  const QRect chipBox = chip->geometry();
  EXPECT_GE(chipBox.left(), 8);
  // QRect::right() is left + width - 1, so the first + 1 gives the real edge. It must stay 8 px
  // short of the column, with one pixel of slack.
  EXPECT_LE(chipBox.right() + 1, rail.left - 8 + 1);
  EXPECT_NEAR(chipBox.center().x(), 480, 12);
  EXPECT_GT(chipBox.top(), 300) << "below the anchor, which is above the bounds' middle";

  // A tap on the chip shows the three choices, the current mode's selected.
  clickAt(chip, {chip->width() / 2, 10});
  EXPECT_TRUE(page->state().focusChipExpanded);
  FocusChoiceChip* hyperfocal = chip->choice(FocusChoice::hyperfocal);
  ASSERT_NE(hyperfocal, nullptr);
  ASSERT_NE(chip->choice(FocusChoice::custom), nullptr);
  ASSERT_NE(chip->choice(FocusChoice::infinity), nullptr);
  EXPECT_EQ(hyperfocal->inputs().title, "Hyperfocal");
  EXPECT_EQ(chip->choice(FocusChoice::custom)->inputs().title, "Custom");
  EXPECT_EQ(chip->choice(FocusChoice::infinity)->inputs().title, "Infinity");
  EXPECT_EQ(chip->choice(FocusChoice::infinity)->inputs().subtitle, QStringLiteral("\u221E"));
  EXPECT_TRUE(chip->choice(FocusChoice::infinity)->inputs().selected) << "the page starts focused at infinity";
  EXPECT_FALSE(hyperfocal->inputs().selected);

  // The hyperfocal distance of the view's lens: f from the frame's width and
  // the field of view, f/8 and the full-frame circle of confusion.
  const ViewfinderPageState& state = page->state();
  // Solves width = 2 · f · tan(fov / 2) for f, with the angle in radians. A frame 36 mm wide seen
  // at 90° gives 36 / (2 · 1) = 18 mm.
  const double focalMm = frameWidthMm(page->frameInputs()) / (2 * std::tan(state.pose.fieldOfView / 2));
  const double coc = common::circleOfConfusionMm(common::fallbackCameraBody());
  const double fNumber = common::exposureAperture().value();
  // f² / (N · c) + f is in millimetres, and the division by 1000 turns it into the metres of a
  // target. With f = 50, N = 8 and c = 0.03 it is 2500 / 0.24 + 50 = 10467 mm, about 10.5 m.
  const double expected = (focalMm * focalMm / (fNumber * coc) + focalMm) / 1000;
  EXPECT_NEAR(hyperfocalDistance(*page), expected, 1e-6 * expected);
  snapshot("focus_chip_expanded");

  clickAt(hyperfocal, hyperfocal->rect().center());
  // The state is held by reference, so it already shows what the tap changed.
  EXPECT_EQ(state.focusMode, DofFocusMode::hyperfocal);
  ASSERT_TRUE(state.focusTarget);
  EXPECT_NEAR(state.focusTarget->distance, expected, 1e-6 * expected);
  EXPECT_EQ(state.focusTarget->label, "Hyperfocal");
  EXPECT_FALSE(state.focusTarget->isInfinity);
  EXPECT_TRUE(chip->choice(FocusChoice::hyperfocal)->inputs().selected);

  clickAt(chip->choice(FocusChoice::infinity), chip->choice(FocusChoice::infinity)->rect().center());
  EXPECT_EQ(state.focusMode, DofFocusMode::infinity);
  // Infinity still carries a finite distance, 100 km in metres. The flag beside it tells it from a
  // real target at that range.
  EXPECT_EQ(state.focusTarget->distance, 100000);
  EXPECT_TRUE(state.focusTarget->isInfinity);
  EXPECT_EQ(chip->inputs().text, QStringLiteral("Infinity \u00b7 \u221E"));

  // Custom from infinity focuses at the hyperfocal distance.
  clickAt(chip->choice(FocusChoice::custom), chip->choice(FocusChoice::custom)->rect().center());
  EXPECT_EQ(state.focusMode, DofFocusMode::custom);
  EXPECT_NEAR(state.focusTarget->distance, expected, 1e-6 * expected);
  EXPECT_EQ(state.focusTarget->label, "Custom");
  EXPECT_FALSE(state.focusTarget->isInfinity);

  // A second tap on the chip folds the choices away.
  clickAt(chip, {chip->width() / 2, 10});
  EXPECT_FALSE(page->state().focusChipExpanded);
  EXPECT_EQ(chip->choice(FocusChoice::custom), nullptr);
}

// Calls the actions directly, since without a target there is no visible chip to tap. They must
// neither create a target nor move the mode.
TEST_F(FocusTargetChipTest, ChoicesWithoutAFocusTargetDoNothing) {
  openPage(common::GeoPoint{46.5, 8.45});
  const DofFocusMode before = page->state().focusMode;
  focusHyperfocal(*page);
  focusCustom(*page);
  focusInfinity(*page);
  EXPECT_FALSE(page->state().focusTarget);
  EXPECT_EQ(page->state().focusMode, before);
}

TEST_F(FocusTargetChipTest, TheWarningsCardListsTheWarningsAndATapDismissesThemAll) {
  openPage(common::GeoPoint{46.5, 8.45});
  ModelWarningsCard* card = modelWarningsCardOf(*page);
  ASSERT_NE(card, nullptr);
  // Emptied first, so the hidden card does not depend on warnings that opening the page may have
  // added.
  page->update([](ViewfinderPageState& s) { s.modelWarnings.clear(); });
  EXPECT_FALSE(card->isVisible());
  page->update([](ViewfinderPageState& s) {
    s.modelWarnings = {"Tower.glb: no meshes", "Online models could not be loaded"};
  });
  // The tap below aims at the centre of the card's rectangle, so the layout has to catch up with
  // the new lines first.
  relayout();
  ASSERT_TRUE(card->isVisible());
  EXPECT_EQ(card->title(), "Model warnings (tap to dismiss)");
  EXPECT_EQ(card->body(), QStringLiteral("\u2022 Tower.glb: no meshes\n\u2022 Online models could not be loaded"));
  snapshot("model_warnings_card");
  clickAt(card, card->rect().center());
  EXPECT_TRUE(page->state().modelWarnings.empty());
  EXPECT_FALSE(card->isVisible());
}

}  // namespace
}  // namespace orvane::viewfinder
