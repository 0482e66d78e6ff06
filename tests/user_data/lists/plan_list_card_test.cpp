/*
 * Checks the card that shows a folder or a plan in the lists: its swipe actions, badges, icons and
 * taps. The tests build a card from an inputs record, find its parts by object name and compare
 * them with the expected texts. Callbacks in that record write to counters in the fixture, which
 * add up over all cards within one test. Most cases change one input and look at which part
 * appears or disappears.
 */
#include "user_data/lists/ui/plan_list_card.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "user_data/lists/ui/digit_badge.h"
#include "user_data/lists/ui/last_opened_badge.h"

namespace orvane::user_data {
namespace {

// The cards' parts carry no meta-object: found by their object names.
template <typename T>
T* partOf(const QWidget& card, const char* name) {
  // The cast gives null both when there is no such part and when the part has another class, so
  // one null check covers both.
  return dynamic_cast<T*>(card.findChild<QWidget*>(name));
}

class PlanListCardTest : public ::testing::Test {
 protected:
  PlanListCardTest() {
    platform::ui::provideScope(&page_, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&page_, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }

  PlanListCard::Inputs folder() {
    PlanListCard::Inputs inputs;
    inputs.sid = "folder1";
    inputs.title = "Dolomites";
    inputs.planCount = 7;
    inputs.onAction = [this](PlanRowAction action) { actions_.push_back(action); };
    inputs.onOpen = [this] { ++opens_; };
    inputs.onToggleSelected = [this] { ++toggles_; };
    inputs.onOpenPlans = [this] { ++openPlans_; };
    return inputs;
  }

  // Differs from folder() only in isPlanList, so any difference between the two cards comes from
  // that flag.
  PlanListCard::Inputs plan() {
    PlanListCard::Inputs inputs = folder();
    inputs.isPlanList = true;
    return inputs;
  }

  static std::vector<QString> labels(const std::vector<common::SwipeAction>& actions) {
    std::vector<QString> out;
    for (const auto& action : actions) out.push_back(action.label);
    return out;
  }

  QWidget page_;
  std::vector<PlanRowAction> actions_;
  int opens_ = 0, toggles_ = 0, openPlans_ = 0;
};

TEST_F(PlanListCardTest, SwipeActionsOfFoldersAndPlans) {
  PlanListCard folderCard(&page_, folder());
  auto actions = folderCard.swipeActions();
  EXPECT_EQ(labels(actions), (std::vector<QString>{"Rename", "Share", "Delete"}));
  EXPECT_TRUE(actions.back().destructive);
  // Runs each callback in list order; actions_ then shows that every label is tied to its own
  // action, with Delete giving remove.
  for (auto& action : actions) {
    EXPECT_TRUE(platform::ui::materialIconCodepoint(action.icon)) << action.icon;
    action.callback();
  }
  EXPECT_EQ(actions_, (std::vector{PlanRowAction::rename, PlanRowAction::share, PlanRowAction::remove}));

  PlanListCard planCard(&page_, plan());
  EXPECT_EQ(labels(planCard.swipeActions()), (std::vector<QString>{"Reminder", "Delete"}));
  auto selecting = plan();
  selecting.selectionMode = true;
  // Selection mode takes the swipe actions away, even though the same plan has two of them
  // otherwise.
  EXPECT_TRUE(PlanListCard(&page_, selecting).swipeActions().empty());
}

TEST_F(PlanListCardTest, CountChipOnFoldersButNotOnTheDraft) {
  PlanListCard folderCard(&page_, folder());
  auto* chip = partOf<DigitBadge>(folderCard, "digitBadge");
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->toolTip(), "Open plans");
  // The card has not been laid out, so the chip gets its size by hand before the click, which is
  // aimed at its centre.
  chip->resize(chip->sizeHint());
  QTest::mouseClick(chip, Qt::LeftButton);
  EXPECT_EQ(openPlans_, 1);

  auto draft = folder();
  // This sid marks the autosaved draft, which gets no chip even though its planCount is 7 like
  // that of the other folder.
  draft.sid = "sessionautosave000000000";
  // The temporary card lives until the end of the full expression, so the lookup and the
  // comparison are done before its parts are destroyed.
  EXPECT_EQ(partOf<DigitBadge>(PlanListCard(&page_, draft), "digitBadge"), nullptr);
  EXPECT_EQ(partOf<DigitBadge>(PlanListCard(&page_, plan()), "digitBadge"), nullptr);

  // In selection mode the chip is shown but does not open the plans.
  auto selecting = folder();
  selecting.selectionMode = true;
  PlanListCard selectingCard(&page_, selecting);
  auto* still = partOf<DigitBadge>(selectingCard, "digitBadge");
  still->resize(still->sizeHint());
  QTest::mouseClick(still, Qt::LeftButton);
  // Still 1 from the click on the first card, so this second click opened nothing.
  EXPECT_EQ(openPlans_, 1);
}

TEST_F(PlanListCardTest, LastOpenedBadgeAndPriorityMark) {
  auto both = plan();
  both.isLastOpened = true;
  both.priority = 2;
  PlanListCard card(&page_, both);
  auto* badge = partOf<LastOpenedBadge>(card, "lastOpenedBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->text(), "Last opened");
  auto* mark = card.findChild<QLabel*>("priorityMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->text(), "2");

  // Priority 0 means no mark; the last-opened badge does not depend on it and stays.
  both.priority = 0;
  PlanListCard noPriority(&page_, both);
  EXPECT_NE(partOf<LastOpenedBadge>(noPriority, "lastOpenedBadge"), nullptr);
  EXPECT_EQ(noPriority.findChild<QLabel*>("priorityMark"), nullptr);

  // The folder list shows no priority mark.
  auto folderWithPriority = folder();
  folderWithPriority.priority = 3;
  EXPECT_EQ(PlanListCard(&page_, folderWithPriority).findChild<QLabel*>("priorityMark"), nullptr);
}

TEST_F(PlanListCardTest, LeadingViewAndTaps) {
  auto dated = plan();
  dated.dateBadge = PlanRowDateBadge{"21:40", "CET", PlanRowDateBadge::Tone::today};
  dated.subtitleLines = {"Moonrise", "12 km"};
  PlanListCard card(&page_, dated);
  EXPECT_EQ(card.findChild<QLabel*>("dateBadgeMain")->text(), "21:40");
  EXPECT_EQ(card.findChild<QLabel*>("dateBadgeSecondary")->text(), "CET");
  // The day at the base size in the tone's colour, the line under it at
  // 0.85 × base − 1 in dim text (base 14: 14 and 11).
  const platform::ui::Theme& theme = platform::ui::Theme::of(&card);
  // The sizes below hold only for this base: 0.85 × 14 − 1 is 10.9, which becomes 11 whole pixels.
  // Another base stops the test here.
  ASSERT_EQ(theme.baseFontSize(), 14);
  EXPECT_EQ(card.findChild<QLabel*>("dateBadgeMain")->font().pixelSize(), 14);
  EXPECT_TRUE(card.findChild<QLabel*>("dateBadgeMain")->font().bold());
  EXPECT_EQ(card.findChild<QLabel*>("dateBadgeSecondary")->font().pixelSize(), 11);
  EXPECT_TRUE(card.findChild<QLabel*>("dateBadgeSecondary")->styleSheet().contains(theme.colors().dimText.name()));
  // The subtitle lines are joined into one label with a middle dot between them.
  EXPECT_EQ(card.findChild<QLabel*>("cardSubtitle")->text(), "Moonrise · 12 km");
  card.resize(300, 80);
  QTest::mouseClick(&card, Qt::LeftButton);
  EXPECT_EQ(opens_, 1);
  EXPECT_NE(PlanListCard(&page_, folder()).findChild<QLabel*>("folderIcon"), nullptr);
  EXPECT_NE(PlanListCard(&page_, plan()).findChild<QLabel*>("noteIcon"), nullptr);

  auto selecting = plan();
  selecting.selectionMode = true;
  selecting.highlighted = true;
  PlanListCard selectingCard(&page_, selecting);
  EXPECT_TRUE(selectingCard.findChild<QCheckBox*>("selectionMark")->isChecked());
  selectingCard.resize(300, 80);
  // In selection mode a tap on the card toggles it and does not open it, so opens_ keeps the 1
  // from the first card.
  QTest::mouseClick(&selectingCard, Qt::LeftButton);
  EXPECT_EQ(toggles_, 1);
  EXPECT_EQ(opens_, 1);
}

}  // namespace
}  // namespace orvane::user_data
