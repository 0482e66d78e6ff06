#include "planning/alignment/ui/alignment_sky_object_picker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/alignment/ui/alignment_pick_row.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using map::AlignmentSkyObjectKind;

class AlignmentSkyObjectPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 520);
  }
  void TearDown() override {
    map::resetSkyCatalogueForTesting();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  AlignmentSkyObjectPicker* open(std::optional<SkyObjectEntry> current) {
    auto* picker = new AlignmentSkyObjectPicker(&window_, std::move(current), &window_);
    picker->resize(window_.size());
    window_.show();
    EXPECT_TRUE(orvane::testing::runLoopUntil([picker] { return picker->loaded(); }));
    return picker;
  }
  void snapshot(QWidget* picker, const char* name) {
    QPalette palette = picker->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(picker).colors().surface);
    picker->setPalette(palette);
    picker->setAutoFillBackground(true);
    QCoreApplication::processEvents();  // rows added to a shown list appear with the next events
    EXPECT_TRUE(picker->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  static std::vector<QString> titles(const AlignmentSkyObjectPicker* picker) {
    std::vector<QString> out;
    for (const AlignmentPickRow* row : picker->rows()) out.push_back(row->content().title);
    return out;
  }
  QWidget window_;
};

TEST(AlignmentSkyObjectTabsTest, TheOpeningTabFollowsTheChosenKindAndSearchesLookEverywhere) {
  const struct {
    std::optional<AlignmentSkyObjectKind> kind;
    int tab;
  } cases[] = {{std::nullopt, 0}, {AlignmentSkyObjectKind::planet, 0}, {AlignmentSkyObjectKind::star, 1},
               {AlignmentSkyObjectKind::deepSky, 2}, {AlignmentSkyObjectKind::milkyWayCenter, 3}};
  for (const auto& entry : cases) {
    std::optional<SkyObjectEntry> current;
    if (entry.kind) current = SkyObjectEntry{*entry.kind, "x", 0, 0, std::nullopt};
    EXPECT_EQ(initialSkyObjectTab(current), entry.tab);
  }
  const SkyObjectPickerRow row{{AlignmentSkyObjectKind::deepSky, "M31 - Andromeda Galaxy", 0, 0, 3.4},
                               QStringLiteral("Andromedanebel"),
                               QStringLiteral("NGC224 M31")};
  for (const char* query : {"", "  ANDROMEDA ", "nebel", "ngc224"}) EXPECT_TRUE(skyObjectRowMatches(row, query)) << query;
  EXPECT_FALSE(skyObjectRowMatches(row, "orion"));
}

TEST_F(AlignmentSkyObjectPickerTest, TabsShowTheirSectionAndAQuerySearchesThemAll) {
  auto* picker = open(SkyObjectEntry{AlignmentSkyObjectKind::planet, "Jupiter", 0, 0, std::nullopt});
  EXPECT_EQ(picker->shownTab(), 0);
  const std::vector<QString> planets = titles(picker);
  ASSERT_EQ(planets.size(), 8u);
  EXPECT_EQ(planets.front(), "Mercury");
  EXPECT_EQ(planets.back(), "Pluto");
  // Jupiter, the current object, is checked.
  EXPECT_TRUE(static_cast<bool>(picker->rows()[3]->content().trailing));
  EXPECT_FALSE(static_cast<bool>(picker->rows()[0]->content().trailing));
  snapshot(picker, "alignment_sky_object_picker");

  picker->showTab(1);
  ASSERT_FALSE(picker->rows().empty()) << "the packaged list has named stars";
  EXPECT_EQ(picker->rows().front()->content().title, "Sirius") << "the brightest named star comes first";
  EXPECT_FALSE(picker->rows().front()->content().subtitle.isEmpty()) << "stars show their magnitude";

  QTest::keyClicks(picker->searchField(), "sirius");
  EXPECT_EQ(picker->shownTab(), std::nullopt);
  EXPECT_FALSE(picker->tabButton(0)->isVisible());
  EXPECT_EQ(titles(picker), (std::vector<QString>{"Sirius"}));
  picker->searchField()->clear();
  QTest::keyClicks(picker->searchField(), "zzzz");
  EXPECT_TRUE(picker->rows().empty());
  EXPECT_EQ(picker->noteText(), "Nothing matches.");
  snapshot(picker, "alignment_sky_object_picker_none");
  picker->searchField()->selectAll();
  QTest::keyClick(picker->searchField(), Qt::Key_Backspace);
  EXPECT_EQ(picker->shownTab(), 1) << "an emptied query returns to the tab shown before";
}

TEST_F(AlignmentSkyObjectPickerTest, AListThatDoesNotLoadSaysSo) {
  map::resetSkyCatalogueForTesting(":/no/such/sky.json");
  auto* picker = open(std::nullopt);
  EXPECT_TRUE(picker->rows().empty());
  EXPECT_EQ(picker->noteText(), "Could not load the sky catalogue.");
  snapshot(picker, "alignment_sky_object_picker_failed");
}

}  // namespace
}  // namespace orvane::planning
