// The focal-length page on the user's path: the home menu's photo tools open
// their pager at the focal-length card.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QTest>

#include "common/widgets/sheets/choice_sheet.h"
#include "home/menu/home_menu_actions.h"
#include "planning/exposure/framing/ui/focal_length_page.h"
#include "support/app_start_fixture.h"
#include "user_data/home_menu/home_menu_cards.h"

namespace orvane::root {
namespace {

class FocalLengthPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 1000}; }
};

TEST_F(FocalLengthPathTest, ThePhotoToolsOpenTheFocalLengthPage) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  const auto photo = std::find_if(entries.begin(), entries.end(),
                                  [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.photo"; });
  ASSERT_NE(photo, entries.end()) << "the home menu lists the photo tools";
  home::openPhotoTools(currentPage(), "focal_length_calculator");
  settle();
  ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("card.focal_length_calculator")), nullptr)
      << "the photo tools offer the focal-length card";
  auto* page = view->findChild<planning::FocalLengthPage*>(QStringLiteral("focalLengthPage"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("angleOfViewResults")), nullptr);
  snapshot("focal_length_from_photo_tools");

  // Subject framing: the subject row opens the chooser, and a pick there
  // takes the subject's size.
  page->state().setMode(planning::FocalLengthMode::framing);
  page->rebuild();
  settle();
  QWidget* row = page->findChild<QWidget*>(QStringLiteral("framingSubjectRow"));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isVisible());
  QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
  settle();
  // The list view has no meta-object of its own: find it by name.
  auto* list = dynamic_cast<common::ChoiceListView*>(view->findChild<QWidget*>(QStringLiteral("choices")));

  ASSERT_NE(list, nullptr) << "the subject chooser";
  ASSERT_EQ(list->rowCount(), 7);
  snapshot("focal_length_subject_chooser");
  const QPoint lion(list->viewport()->width() / 2, list->rowTop(1) + list->rowHeight(1) / 2 - list->scrollOffset());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, lion);
  settle();
  settle();
  EXPECT_EQ(page->state().subjectIndex, 1);
  EXPECT_DOUBLE_EQ(page->state().subjectWidth, 2.2);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("logDistanceSlider.w1")), nullptr);
  snapshot("focal_length_framing_lion");
  page->state().setMode(planning::FocalLengthMode::aov);
}

}  // namespace
}  // namespace orvane::root
