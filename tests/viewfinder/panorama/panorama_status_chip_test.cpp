/*
 * Checks which scene statuses produce a chip, what each chip says and whether a tap on it asks for
 * a retry. The fixture passes the same retry callback for all statuses and counts its calls, so a
 * chip that must not react shows up as an unchanged count. Chips that exist are shown, given time
 * to appear and saved as a picture before the test looks at them.
 */
#include "viewfinder/panorama/ui/panorama_status_chip.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "root/locales/message_classes.h"

namespace orvane::viewfinder {
namespace {

class PanoramaStatusChipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto english = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(english),
                                       root::lookupAppLocalizations(english));
    window.resize(360, 90);
  }
  PanoramaStatusChip* show(PanoramaSceneStatus status, const QString& snapshot) {
    PanoramaStatusChip* chip = makePanoramaStatusChip(status, [this] { ++retries; }, &window);
    // No chip is a valid answer for some statuses, so the window is then not shown and no picture
    // is written.
    if (chip == nullptr) return nullptr;
    // The height follows from the width, leaving room for a message that wraps.
    chip->setGeometry(0, 0, window.width(), chip->heightForWidth(window.width()));
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(chip->grab().save(common::testing::snapshotDir() + "/" + snapshot + ".png"));
    return chip;
  }

  QWidget window;
  int retries = 0;
};

TEST_F(PanoramaStatusChipTest, ReadyAndRenderingShowNoChip) {
  EXPECT_EQ(show(PanoramaSceneStatus::ready, "unused"), nullptr);
  EXPECT_EQ(show(PanoramaSceneStatus::rendering, "unused"), nullptr);
}

TEST_F(PanoramaStatusChipTest, AFailedRenderRetriesOnATapAndAStaleOneDoesNothing) {
  PanoramaStatusChip* failed = show(PanoramaSceneStatus::failed, "panorama_status_chip_failed");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->message(), QStringLiteral("Couldn't render the scene"));
  EXPECT_TRUE(failed->isTappable());
  QTest::mouseClick(failed, Qt::LeftButton, {}, QPoint(40, failed->height() / 2));
  EXPECT_EQ(retries, 1);
  // Chips share the same place in the window, so this one goes before the next is made; deleting
  // it also takes it off its parent.
  delete failed;

  PanoramaStatusChip* stale = show(PanoramaSceneStatus::stale, "panorama_status_chip_stale");
  ASSERT_NE(stale, nullptr);
  EXPECT_EQ(stale->message(), QStringLiteral("Scene is out of date. Tap Render to update."));
  EXPECT_FALSE(stale->isTappable());
  // The count is still 1 from the failed chip, so this tap must not add to it.
  QTest::mouseClick(stale, Qt::LeftButton, {}, QPoint(40, stale->height() / 2));
  EXPECT_EQ(retries, 1);
  delete stale;

  PanoramaStatusChip* none = show(PanoramaSceneStatus::none, "panorama_status_chip_none");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->message(), QStringLiteral("Scene not rendered yet"));
  delete none;
  PanoramaStatusChip* unsupported = show(PanoramaSceneStatus::unsupported, "panorama_status_chip_unsupported");
  ASSERT_NE(unsupported, nullptr);
  EXPECT_EQ(unsupported->message(), QStringLiteral("Rendering the scene needs the Terrain background"));
}

}  // namespace
}  // namespace orvane::viewfinder
