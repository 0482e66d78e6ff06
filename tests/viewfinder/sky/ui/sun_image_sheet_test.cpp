/*
 * Opens the sheet for choosing the Sun's image and checks which sources it lists, which one it
 * marks, and what a choice sets off. The catalogue comes from a stubbed port and the current code
 * from the settings, so both must be in place before the sheet opens. The callbacks only write
 * down their names, which lets a test check their order.
 */
#include "viewfinder/sky/ui/sun_image_sheet.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/option_row.h"
#include "common/widgets/sheets/single_choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/task_runner.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/sky/ports.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runTask;

// The sheet over a home page, with the Sun imagery's catalogue in the port.
class SunImageSheetTest : public common::testing::ViewTest {
 protected:
  // The base class goes first, as it makes the window that the texts are attached to. The port's
  // former content is kept and put back in TearDown.
  void SetUp() override {
    ViewTest::SetUp();
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    resetViewfinderSettingValuesForTesting();
    saved = skySunImagePort.exchange(SkySunImagePort{.sunImageCatalogue = [] {
      // Two channels have no code and must not be listed. The two H-alpha images are given apart
      // from the channels and take the place of the H-alpha row without a code.
      return SunImageCatalogue{.channels = {{"HMIIC", "Sunspots"},
                                            {std::nullopt, "H-alpha"},
                                            {"0304", "AIA 304"},
                                            {std::nullopt, "LASCO C2"}},
                               .gongHalpha = {"GONGHA", "H-alpha"},
                               .gongHalphaTinted = {"GONGHACOLOR", "H-alpha (Colorized)"}};
    }});
  }
  void TearDown() override {
    skySunImagePort.exchange(std::move(saved));
    resetViewfinderSettingValuesForTesting();
    ViewTest::TearDown();
  }

  // Opens the sheet, recording what the choice calls in order.
  QCoro::Task<> open() {
    return openSunImageSheet(home, {.choose = [this](std::optional<std::string> code) {
                                      calls.push_back("choose " + code.value_or("none"));
                                    },
                                    .sheetRefresh = [this] { calls.push_back("refresh"); },
                                    .rebuildPage = [this] { calls.push_back("rebuild"); }});
  }
  // The class has no meta-object of its own: findChild would take any widget.
  common::SingleChoiceSheet* sheet() const {
    // Returns null when no sheet is open, which is also how a test sees that it has closed.
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<common::SingleChoiceSheet*>(w)) return found;
    }
    return nullptr;
  }
  // Needs an open sheet, so check sheet() first.
  std::vector<QString> labels() const {
    std::vector<QString> out;
    for (const common::ChoiceOption& option : sheet()->params().options) out.push_back(option.label);
    return out;
  }

  std::optional<SkySunImagePort> saved;
  std::vector<std::string> calls;
};

TEST_F(SunImageSheetTest, ListsDefaultThenTheOfferedSourcesAndStoresTheTintedGongCode) {
  // The choice is read when the sheet opens, so it is set before that.
  viewfinderSettingValues().sunImageType.setValue("GONGHA");
  auto task = open();
  settle();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->params().title, "Sun image");
  EXPECT_EQ(labels(), (std::vector<QString>{"Default (disk / photo)", "Sunspots", "H-alpha", "H-alpha (Colorized)",
                                            "AIA 304"}))
      << "no code-less row, no coronagraph";
  // Ids count from the default row: Default is 0, Sunspots 1 and H-alpha 2.
  EXPECT_EQ(sheet()->params().selectedId, 2);
  // Saves a picture to look at; nothing is compared with it.
  window->grab().save(QStringLiteral("sun_image_sheet_gongha.png"));

  click(sheet()->row(3));
  settle();
  // The order counts: the new code is stored before the sheet and the page are told to update.
  EXPECT_EQ(calls, (std::vector<std::string>{"choose GONGHACOLOR", "refresh", "rebuild"}));
  EXPECT_EQ(sheet(), nullptr) << "the sheet closed after the choice";
  runTask(std::move(task));
}

TEST_F(SunImageSheetTest, AStaleCodeSelectsDefaultWhichChoosesNone) {
  viewfinderSettingValues().sunImageType.setValue("OLDCHANNEL");
  auto task = open();
  settle();
  ASSERT_NE(sheet(), nullptr);
  // A code that matches no listed source falls back to the default row instead of leaving the
  // sheet without a selection.
  EXPECT_EQ(sheet()->params().selectedId, 0);
  window->grab().save(QStringLiteral("sun_image_sheet_default.png"));
  click(sheet()->row(0));
  settle();
  // Here "none" means that choose received an empty optional and not the stale code.
  EXPECT_EQ(calls.at(0), "choose none");
  runTask(std::move(task));
}

}  // namespace
}  // namespace orvane::viewfinder
