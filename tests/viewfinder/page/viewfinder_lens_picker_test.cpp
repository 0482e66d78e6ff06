// The focal-length picker as the page's lens readout opens it.
#include <QTest>

#include "platform/core/async.h"
#include "platform/ui/text_controller.h"
#include "viewfinder/overlays/ui/focal_length_picker.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

using ViewfinderLensPickerTest = testing::ViewfinderPageSheetTest;

TEST_F(ViewfinderLensPickerTest, TheLensReadoutOpensThePickerWhoseTypedLengthFramesTheView) {
  openPage(std::nullopt);
  platform::runDetached(onLensReadoutTap(*page));
  relayout();
  ASSERT_TRUE(page->state().lensSheetOpen);
  FocalLengthPicker* picker = shown<FocalLengthPicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->choiceEnabled());
  // A level full frame: the angles across come from its 36 mm side, those up from its 24 mm side.
  EXPECT_DOUBLE_EQ(picker->params().sensorWidthMm, 36);
  EXPECT_DOUBLE_EQ(picker->params().sensorHeightMm, 24);
  // Typed, the length frames the view at once.
  picker->entry()->controller().setText("85");
  const ViewfinderCameraPose& pose = page->state().pose;
  EXPECT_NEAR(viewFocalLengthMm(pose.projection, pose.fieldOfView, frameWidthMm(page->frameInputs())), 85, 1e-6);
  snapshot("viewfinder_lens_picker_open");
  // Its close button closes the sheet.
  QTest::mouseClick(picker->closeButton(), Qt::LeftButton);
  relayout();
  EXPECT_EQ(shown<FocalLengthPicker>(), nullptr);
  EXPECT_FALSE(page->state().lensSheetOpen);
}

}  // namespace
}  // namespace orvane::viewfinder
