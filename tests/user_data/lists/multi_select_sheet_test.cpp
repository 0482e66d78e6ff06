/*
 * Drives the multi-select sheet through its widgets: each test opens it with a starting set of
 * options, acts on it by object name and checks what comes back. The helper choose queues the
 * action on the event loop and then starts the sheet's task, so the action runs while that task is
 * being waited for. The navigator is shared: the presenter pushes the sheet on it and the
 * dismissal test pops it again.
 */
#include "user_data/lists/ui/multi_select_sheet.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

enum class Light { sun, moon, stars };

class MultiSelectSheetTest : public ::testing::Test {
 protected:
  MultiSelectSheetTest() {
    platform::ui::provideScope(navigator_, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(navigator_, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator_->resize(500, 600);
    navigator_->push(std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
  }

  // Opens the sheet and runs `act` on it once it is there.
  std::optional<std::set<Light>> choose(std::set<Light> initial, std::function<void(QWidget&)> act) {
    MultiSelectPresenter presenter = [this](const QWidget*, std::function<QWidget*()> builder) {
      return navigator_->push(
          std::make_unique<platform::ui::PageRoute>(builder(), platform::ui::RouteSettings{.name = "sheet"}));
    };
    // This has to be queued before runTask, which does not return until the sheet has given its
    // answer. The timer carries its own copy of act.
    QTimer::singleShot(0, navigator_, [this, act] {
      const auto sheets = navigator_->findChildren<QWidget*>("multiSelectSheet");
      ASSERT_FALSE(sheets.isEmpty());
      act(*sheets.back());
    });
    return testing::runTask(showMultiSelectSheet<Light>(
        navigator_, {Light::sun, Light::moon, Light::stars}, "Light", std::move(initial),
        [](const Light& light) { return light == Light::sun ? "Sun" : light == Light::moon ? "Moon" : "Stars"; },
        presenter));
  }

  static void press(QWidget& sheet, const char* name) { sheet.findChild<QPushButton*>(name)->click(); }

  QWidget window_;
  // Owned by window_ as its Qt parent, so it is not deleted by hand; it is declared after window_
  // because it needs that address.
  platform::ui::Navigator* navigator_ = new platform::ui::Navigator(&window_);
};

TEST_F(MultiSelectSheetTest, ApplyWithoutChangeGivesTheInitialSet) {
  EXPECT_EQ(choose({}, [](QWidget& sheet) { press(sheet, "apply"); }), std::set<Light>{});
  const std::set<Light> initial{Light::moon};
  EXPECT_EQ(choose(initial, [](QWidget& sheet) {
              // Options are named by their place in the list from 0, so option1 is the second one,
              // Moon.
              EXPECT_EQ(sheet.findChild<QCheckBox*>("option1")->text(), "Moon");
              EXPECT_TRUE(sheet.findChild<QCheckBox*>("option1")->isChecked());
              press(sheet, "apply");
            }),
            initial);
}

TEST_F(MultiSelectSheetTest, TickClearAndApply) {
  EXPECT_EQ(choose({Light::sun}, [](QWidget& sheet) {
              sheet.findChild<QCheckBox*>("option2")->click();
              press(sheet, "apply");
            }),
            (std::set<Light>{Light::sun, Light::stars}));
  EXPECT_EQ(choose({Light::sun, Light::moon}, [](QWidget& sheet) {
              // Clear only removes the ticks and leaves the sheet open; the empty set comes from
              // the apply that follows.
              press(sheet, "clear");
              press(sheet, "apply");
            }),
            std::set<Light>{});
}

TEST_F(MultiSelectSheetTest, DismissingGivesNoneAndKeepsTheCallersSet) {
  const std::set<Light> initial{Light::sun};
  // Popping the route gives no value at all, which callers can tell from the empty set that clear
  // and apply give.
  EXPECT_FALSE(choose(initial, [this](QWidget& sheet) {
    sheet.findChild<QCheckBox*>("option1")->click();
    navigator_->pop();
  }));
  EXPECT_EQ(initial, std::set<Light>{Light::sun});
}

}  // namespace
}  // namespace orvane::user_data
