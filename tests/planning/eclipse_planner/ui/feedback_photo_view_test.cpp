/*
 * Shows small generated JPEGs in the feedback photo view and the region dialog, opens the subject
 * chooser, and drives all three with clicks and drags. The photo view reports a tap, the chooser
 * hands back a subject, and the dialog answers with a region in fractions of the photo. Each
 * answer comes through a callback that writes into a local variable, which the test then reads.
 */
#include "planning/eclipse_planner/ui/feedback_photo_view.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPushButton>

#include "common/widgets/view_test_support.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::planning {
namespace {

void keepLook(QWidget* widget, const char* name) {
  // The result of save isn't checked, so a picture that can't be written doesn't fail the test.
  widget->adjustSize();
  widget->grab().save((::orvane::common::testing::snapshotDir() + QStringLiteral("/%1.png")).arg(QLatin1String(name)));
}

// A small JPEG: a dark sky over a bright band, the kind a test photo brings back.
QByteArray testPhoto(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(20, 30, 60));
  for (int y = height * 2 / 3; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixelColor(x, y, QColor(200, 170, 90));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // QBuffer writes into bytes and has to be open for writing before save can encode into it.
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes;
}

class FeedbackPhotoViewTest : public common::testing::ViewTest {};

TEST_F(FeedbackPhotoViewTest, PhotoKeepsItsAspectAndTapsOnlyWithSubjectsToMark) {
  int taps = 0;
  FeedbackPhotoView::Inputs inputs{testPhoto(300, 200), 300, 200,
                                   {{ProtectedSubject::moon, SubjectRegion{0.1, 0.1, 0.3, 0.4}}}, true,
                                   [&] { ++taps; }};
  auto* view = new FeedbackPhotoView(inputs, home);
  view->show();
  EXPECT_EQ(view->objectName(), "schedule_ae_feedback_image");
  // At a height of 144, a 300 by 200 photo is 144 × 300 / 200 = 216 wide.
  EXPECT_EQ(view->height(), 144);
  EXPECT_EQ(view->width(), 216);
  QTest::mouseClick(view, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  keepLook(view, "feedback_photo");
  // Without a stored size: 1.5 : 1; without subjects to mark: no tap.
  inputs.width.reset();
  inputs.height.reset();
  inputs.tappable = false;
  auto* unsized = new FeedbackPhotoView(inputs, home);
  unsized->show();
  EXPECT_DOUBLE_EQ(unsized->aspect(), 1.5);
  QTest::mouseClick(unsized, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  // Bytes that are no JPEG give an empty box, not a failure.
  inputs.jpeg = QByteArray("not a jpeg");
  auto* broken = new FeedbackPhotoView(inputs, home);
  keepLook(broken, "feedback_photo_unreadable");
}

TEST_F(FeedbackPhotoViewTest, SubjectChooserAnswersTheTappedSubject) {
  std::optional<ProtectedSubject> chosen;
  QWidget* chooser = buildSubjectChooser({ProtectedSubject::sun, ProtectedSubject::user},
                                         [&](ProtectedSubject s) { chosen = s; }, home);
  const auto rows = chooser->findChildren<QPushButton*>(QStringLiteral("subjectChooserRow"));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]->text(), "body_sun");
  EXPECT_EQ(rows[1]->text(), "adaptive_tl_priority_foreground");
  rows[1]->click();
  EXPECT_EQ(chosen, ProtectedSubject::user);
}

TEST_F(FeedbackPhotoViewTest, RegionDialogTapsDragsAndAnswers) {
  QImage photo;
  photo.loadFromData(testPhoto(300, 200), "JPEG");
  std::vector<std::optional<SubjectRegion>> answers;
  RegionDialog dialog(ProtectedSubject::moon, std::nullopt, photo, 1.5,
                      [&](std::optional<SubjectRegion> r) { answers.push_back(r); }, home);
  dialog.show();
  EXPECT_TRUE(dialog.title().contains("schedule_ae_select_region"));
  EXPECT_TRUE(dialog.title().contains("body_moon"));
  EXPECT_FALSE(dialog.doneButton()->isEnabled());  // no region yet
  keepLook(&dialog, "region_dialog_empty");
  QWidget* area = dialog.photoArea();
  ASSERT_EQ(area->width(), 520);
  // 520 wide at an aspect of 1.5 is 346.67, rounded to 347.
  ASSERT_EQ(area->height(), 347);
  // A tap in the top-left corner: a 0.16 square touching it.
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(1, 1));  // (0, 0) would mean the centre
  ASSERT_TRUE(dialog.region());
  EXPECT_DOUBLE_EQ(dialog.region()->left, 0);
  // A square centred on the tap would begin left of the photo. It is shifted in, not cut, so it
  // keeps its full 0.16.
  EXPECT_NEAR(dialog.region()->right, 0.16, 1e-12);
  EXPECT_TRUE(dialog.doneButton()->isEnabled());
  // A nearly horizontal drag keeps it; a real one replaces it, clamped to the photo.
  dialog.dragStart({100, 100});
  // Four pixels of height are too little for a region, so the one from the tap stays.
  dialog.dragUpdate({400, 104});
  EXPECT_DOUBLE_EQ(dialog.region()->left, 0);
  // The start point outlives the rejected update: left is 100 of 520, while the end point beyond
  // the 520 by 347 area is held at 1.
  dialog.dragUpdate({700, 900});
  EXPECT_NEAR(dialog.region()->left, 100.0 / 520, 1e-12);
  EXPECT_DOUBLE_EQ(dialog.region()->right, 1);
  EXPECT_DOUBLE_EQ(dialog.region()->bottom, 1);
  // Drag updates before a start do nothing.
  RegionDialog fresh(ProtectedSubject::sun, std::nullopt, photo, 1.5, {}, home);
  fresh.dragUpdate({300, 300});
  EXPECT_FALSE(fresh.region());
  keepLook(&dialog, "region_dialog");
  dialog.doneButton()->click();
  // Both buttons answer through the same callback, in the order of the clicks. Cancel gives no
  // region although one is marked, which lets the caller tell it from Done.
  dialog.cancelButton()->click();
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_TRUE(answers[0]);
  EXPECT_DOUBLE_EQ(answers[0]->right, 1);
  EXPECT_FALSE(answers[1]);
}

}  // namespace
}  // namespace orvane::planning
