/*
 * Checks the two views that tell how much storage a series of frames takes, a card and a short
 * summary. Both multiply their frame count by the size of one frame from the shared settings, and
 * name the camera and format behind it. The global cameraSettingsOpener decides the form of a
 * view: without one the card offers controls for editing in place, with one the views lead to the
 * camera settings. Tests that want an opener therefore install it before they build the view, and
 * show() then lays the view out in the fixture's window.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/view_test_support.h"
#include "planning/exposure/storage_estimate.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "planning/exposure/ui/storage_estimate_card.h"
#include "planning/exposure/ui/storage_summary.h"
#include "platform/ui/text_controller.h"

namespace orvane::planning {
namespace {

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

// The views either edit in place (no opener) or lead to the camera settings
// page (an opener that records its calls).
class StorageEstimateViewsTest : public testing::ExposureToolPageTest {
 protected:
  void SetUp() override {
    ExposureToolPageTest::SetUp();
    // The opener is shared by the whole process, so it is kept here and put back in TearDown;
    // otherwise a later test would inherit this one's.
    saved_ = cameraSettingsOpener();
    cameraSettingsOpener() = {};
    // The expected basis texts name RAW, so the format is fixed and not left to a default.
    common::setCaptureFormat(common::CaptureFormat::raw);
  }
  void TearDown() override {
    cameraSettingsOpener() = saved_;
    ExposureToolPageTest::TearDown();
  }
  void recordOpenings() {
    // The lambda holds this fixture's pointer, so it has to be replaced before the fixture is
    // destroyed, which TearDown does.
    cameraSettingsOpener() = [this](const QWidget*) { ++openings; };
  }
  template <typename View>
  View* show(View* view) {
    // The window becomes the owner, so tests create views with new and never delete them.
    // setParent also hides a widget, hence the show() below.
    view->setParent(window.get());
    view->setGeometry(16, 16, 448, 40);
    view->show();
    settle();
    // Built on first show: then as high as its content.
    view->resize(448, view->sizeHint().height());
    settle();
    return view;
  }
  static QString fieldText(StorageEstimateCard& card) { return card.sizeField()->field()->controller().text(); }
  // Replaces the field's text the way typing does, and leaves it.
  void typeInto(StorageEstimateCard& card, const QString& text) {
    QLineEdit* input = card.sizeField()->input();
    input->setFocus();
    // Selecting all and pressing Backspace empties the field first, so an empty text works too:
    // keyClicks then sends no key at all.
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
    // The focus is still in the field here; a test that wants the reformatted value clears it
    // itself.
    settle();
  }

  int openings = 0;

 private:
  std::function<void(const QWidget*)> saved_;
};

TEST_F(StorageEstimateViewsTest, WithoutACameraTheBasisNamesTheFullFrameBody) {
  auto* card = show(new StorageEstimateCard(100));
  // The number itself is not fixed by this test, only that the field and the basis text show the
  // same one.
  const QString estimate = fieldText(*card);
  EXPECT_FALSE(estimate.isEmpty());
  EXPECT_TRUE(card->basisText().startsWith(QString::fromUtf8("Full frame (36×24) · 45 MP · RAW · ")))
      << card->basisText().toStdString();
  EXPECT_TRUE(card->basisText().endsWith(estimate + " MB each")) << card->basisText().toStdString();
  ASSERT_NE(card->formatSegments(), nullptr);
  EXPECT_EQ(card->basisButton(), nullptr);
  EXPECT_TRUE(window->grab().save(snapshot("storage_estimate_card.png")));
}

TEST_F(StorageEstimateViewsTest, TotalsFollowTheFrameCountAndTheSizeOfOneFrame) {
  auto* card = show(new StorageEstimateCard(900));
  // Units step at 1024, not 1000. The field rounds for display, 12.34 to 12.3 and 125.4 to 125,
  // but the total is taken from the exact size: 2 × 12.34 = 24.68 MB, where the rounded size would
  // give 24.6.
  const struct {
    int frames;
    double size;
    const char *total, *field;
  } cases[] = {
      {900, 30, "26.37 GB", "30.0"},                                 // 27000 MB / 1024
      {1024, 1, "1 GB", "1.0"},       {1024, 1024, "1 TB", "1024"},  // 1 048 576 MB
      {10, 125.4, "1.22 GB", "125"},                                 // 1254 MB / 1024 = 1.2246
      {2, 12.34, "24.68 MB", "12.3"},
  };
  for (const auto& c : cases) {
    // One card goes through all rows, so each row also tests the update from the row before it.
    card->setFrameCount(c.frames);
    common::setPerShotMb(c.size);
    settle();
    EXPECT_EQ(card->totalText(), c.total) << c.frames << " × " << c.size;
    EXPECT_EQ(fieldText(*card), c.field) << c.size;
    EXPECT_TRUE(card->basisText().endsWith(QString::fromLatin1(c.field) + " MB each")) << c.size;
  }
}

TEST_F(StorageEstimateViewsTest, ATypedSizeOfZeroOrBelowClearsItAndTheEstimateReturns) {
  auto* card = show(new StorageEstimateCard(10));
  const QString estimate = fieldText(*card);
  // The rows build on each other: each one that clears the size comes after one that set it, so an
  // empty result proves a removal.
  const struct {
    const char* typed;
    std::optional<double> kept;
    QString shown;
  } cases[] = {
      {"8", 8.0, "8.0"},
      {"0", std::nullopt, estimate},
      {"0.5", 0.5, "0.5"},
      {"", std::nullopt, estimate},
  };
  for (const auto& c : cases) {
    typeInto(*card, QString::fromLatin1(c.typed));
    EXPECT_EQ(common::exposureSettings().perShotMb.value(), c.kept) << c.typed;
    // Typing "0.5" passes through "0", which clears the size. If the estimate were put into the
    // field at that moment, the rest could not be typed.
    EXPECT_EQ(fieldText(*card), QString::fromLatin1(c.typed)) << "what is typed stays while typing";
    // Losing the focus is what reformats the field: 8 becomes 8.0, and a 0 or an empty text gives
    // way to the estimate.
    card->sizeField()->input()->clearFocus();
    settle();
    EXPECT_EQ(fieldText(*card), c.shown) << c.typed;
  }
  // The sign key is refused, and a size set elsewhere to a negative number clears it.
  typeInto(*card, QStringLiteral("-3"));
  EXPECT_EQ(common::exposureSettings().perShotMb.value(), 3.0);
  common::setPerShotMb(-3);
  settle();
  EXPECT_EQ(common::exposureSettings().perShotMb.value(), std::nullopt);
  EXPECT_TRUE(window->grab().save(snapshot("storage_estimate_card_cleared.png")));
}

TEST_F(StorageEstimateViewsTest, TheFormatSegmentsAndTheCameraRebuildTheBasis) {
  // A size set by hand keeps the estimate out of this test: format and camera change the basis
  // text, while the total stays 3 × 20 = 60 MB.
  common::setPerShotMb(20);
  auto* card = show(new StorageEstimateCard(3));
  common::setCaptureFormat(common::CaptureFormat::jpeg);
  common::saveSelectedCamera({"Body", std::string("Maker"), 35.9, 23.9, 24.2});
  settle();
  // Fetched after the changes, since a pointer held across a rebuild may no longer be valid.
  ASSERT_NE(card->formatSegments(), nullptr);
  // The cast is unchecked, so it relies on formatSegments() handing out a SegmentedPickerView.
  // Index 2 is the JPEG segment.
  EXPECT_EQ(static_cast<common::SegmentedPickerView*>(card->formatSegments())->selectedIndex(), 2);
  EXPECT_EQ(card->basisText(), QString::fromUtf8("Body · 24.2 MP · JPEG · 20.0 MB each"));
  EXPECT_EQ(card->totalText(), "60 MB");
}

TEST_F(StorageEstimateViewsTest, WithAnOpenerTheCardLeadsToTheCameraSettings) {
  recordOpenings();
  common::setPerShotMb(30);
  auto* card = show(new StorageEstimateCard(900));
  // The editing controls are not built at all in this form, so their accessors return null.
  EXPECT_EQ(card->formatSegments(), nullptr);
  EXPECT_EQ(card->sizeField(), nullptr);
  ASSERT_NE(card->basisButton(), nullptr);
  EXPECT_EQ(card->totalText(), "26.37 GB");
  QTest::mouseClick(card->basisButton(), Qt::LeftButton);
  EXPECT_EQ(openings, 1);
  EXPECT_TRUE(window->grab().save(snapshot("storage_estimate_card_opener.png")));
}

TEST_F(StorageEstimateViewsTest, TheSummaryShowsTotalGearAndSizePerShot) {
  common::setPerShotMb(1);
  auto* summary = show(new StorageSummary(1024));
  EXPECT_EQ(summary->totalText(), "Total storage 1 GB");
  EXPECT_EQ(summary->basisText(), QString::fromUtf8("Full frame (36×24) · 45 MP · RAW · about 1.0 MB each"));
  common::saveSelectedCamera({"Body 24", std::string("Maker"), 36, 24, 24.0});
  common::setPerShotMb(1024);
  summary->setFrameCount(1024);
  settle();
  EXPECT_EQ(summary->totalText(), "Total storage 1 TB");
  // A whole megapixel count loses its decimal, 24.0 reading as 24 MP, while 24.2 in the card test
  // keeps it.
  EXPECT_EQ(summary->basisText(), QString::fromUtf8("Body 24 · 24 MP · RAW · about 1024 MB each"));
  // The opener is empty here, and calling an empty std::function throws, so the click has to pass
  // without any call.
  QTest::mouseClick(summary, Qt::LeftButton);
  EXPECT_EQ(openings, 0) << "no opener: the summary is not a button";
  EXPECT_TRUE(window->grab().save(snapshot("storage_summary.png")));
}

TEST_F(StorageEstimateViewsTest, WithAnOpenerATapOnTheSummaryOpensTheCameraSettings) {
  recordOpenings();
  auto* summary = show(new StorageSummary(10));
  EXPECT_NE(summary->findChild<QWidget*>("storageSummaryChevron"), nullptr);
  // The click lands in the middle of the summary, so the whole area has to react and not just the
  // chevron.
  QTest::mouseClick(summary, Qt::LeftButton);
  EXPECT_EQ(openings, 1);
}

}  // namespace
}  // namespace orvane::planning
