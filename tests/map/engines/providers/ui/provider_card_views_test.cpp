// The views a provider card is drawn from: the header with its status toggle
// and use count, the action chips, the layer menu and the form pieces.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/ui/credential_form_pieces.h"
#include "map/engines/providers/ui/credential_key_row.h"
#include "map/engines/providers/ui/provider_card_header.h"
#include "map/engines/providers/ui/provider_layer_menu.h"
#include "map/engines/providers/ui/credentials_view_fixture.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using R = CredentialReachability;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Builds single card views directly on the fixture's window, without a credentials page around
// them.
class ProviderCardViewsTest : public testing::CredentialsViewTest {
 protected:
  // Only T is named by the caller, the argument types being deduced. The window is added as the
  // last constructor argument, so each view made here must take its parent last.
  template <typename T>
  T* make(auto&&... args) {
    auto* view = new T(std::forward<decltype(args)>(args)..., window.get());
    view->show();
    settle();
    return view;
  }
};

TEST_F(ProviderCardViewsTest, EveryVerdictHasItsStatusTextAndColour) {
  struct Case {
    R verdict;
    const char* text;
    // A pointer to a member of the theme, so the table can be constant while the colour is looked
    // up in the window's current theme during the loop.
    QColor platform::ui::ThemeColors::*color;
  };
  // Unreachable and rejected share the bad colour and differ only in their text, while unchecked
  // uses the neutral border colour.
  const Case cases[] = {{R::unknown, "Enabled, not checked", &platform::ui::ThemeColors::border},
                        {R::working, "Enabled and working", &platform::ui::ThemeColors::statusGood},
                        {R::unreachable, "Enabled but unreachable", &platform::ui::ThemeColors::statusBad},
                        {R::invalid, "Enabled but rejected", &platform::ui::ThemeColors::statusBad},
                        {R::slow, "Enabled but slow", &platform::ui::ThemeColors::statusCaution}};
  for (const Case& c : cases) {
    EXPECT_EQ(keyCheckStatusText(window.get(), c.verdict), c.text);
    EXPECT_EQ(reachabilityColor(colors(), c.verdict), colors().*c.color) << c.text;
  }
}

TEST_F(ProviderCardViewsTest, TheToggleShowsOffOnAndCheckingAndTakesTapsOnlyWhenTappable) {
  auto* toggle = make<CredentialStatusToggle>();
  int taps = 0;
  struct Case {
    bool on, checking;
    R verdict;
    QColor expected;
    const char* mark;
    const char* tooltip;
  };
  // The first and last rows both carry the working verdict yet must not show it: being off wins
  // over the verdict, and a running check wins over it too.
  const Case cases[] = {
      {false, false, R::working, colors().border, "", "Disabled"},
      {true, false, R::slow, colors().statusCaution, "check", "Enabled but slow"},
      {true, false, R::invalid, colors().statusBad, "check", "Enabled but rejected"},
      {true, false, R::unreachable, colors().statusBad, "check", "Enabled but unreachable"},
      {true, false, R::unknown, colors().border, "check", "Enabled, not checked"},
      {true, true, R::working, colors().accent, "hourglass_empty", "Checking…"},
  };
  for (const Case& c : cases) {
    // Tappable is the opposite of checking here, so the five idle rows each add one tap and the
    // checking row adds none.
    toggle->setFields({.on = c.on, .tappable = !c.checking, .checking = c.checking, .verdict = c.verdict,
                       .toggleAction = [&taps] { ++taps; }});
    EXPECT_EQ(toggle->circleColor(), c.expected) << c.tooltip;
    EXPECT_EQ(toggle->markIcon(), c.mark);
    EXPECT_EQ(toggle->circle()->toolTip(), c.tooltip);
    // Taken anew for each row, so that one missed or extra tap fails its own row and not the ones
    // after it.
    const int before = taps;
    QTest::mouseClick(toggle->circle(), Qt::LeftButton);
    EXPECT_EQ(taps, before + (c.checking ? 0 : 1)) << c.tooltip;
  }
  EXPECT_TRUE(toggle->findChild<QWidget*>("enableHintArrow")->isHidden());
  // Only the hint is named, so the other fields fall back to their defaults. isHidden() asks for
  // the arrow's own flag and does not depend on whether its ancestors are shown.
  toggle->setFields({.enableHint = true});
  EXPECT_FALSE(toggle->findChild<QWidget*>("enableHintArrow")->isHidden());
}

TEST_F(ProviderCardViewsTest, TheHeaderCountsUsesAndOffersTheEnableHint) {
  auto* header = make<ProviderCardHeader>();
  int opened = 0;
  // Zero, one and two cover the three wordings. The bold weight starts at the first use, so only
  // the row with 0 stays normal.
  const std::pair<std::int64_t, const char*> counts[] = {{0, "Not used yet"}, {1, "Used once"}, {2, "Used 2 times"}};
  for (const auto& [count, shown] : counts) {
    header->setFields({.title = "GPXZ", .subtitle = "Elevation", .usageCount = count, .usageAction = [&] { ++opened; }});
    EXPECT_EQ(header->usageChip()->text(), shown);
    EXPECT_EQ(header->usageChip()->font().weight(), count > 0 ? QFont::DemiBold : QFont::Normal);
  }
  // The click comes after the loop, when the fields have been set three times. A count of 1 shows
  // that each new action replaces the one before and does not add to it.
  QTest::mouseClick(header->usageChip(), Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(header->enableHint()->isHidden());
  header->setFields({.title = "GPXZ", .enableHint = true});
  EXPECT_FALSE(header->enableHint()->isHidden());
  EXPECT_EQ(header->enableHint()->text(), "Tap to switch this key on");
  // The header's height depends on its width, so it is asked for the height at 420 before the
  // picture is taken.
  header->resize(420, header->heightForWidth(420));
  settle();
  EXPECT_TRUE(header->grab().save(snapshotPath("provider_card_header")));
}

TEST_F(ProviderCardViewsTest, ChipsShowTheirLabelForASecondAfterATapAndDisabledOnesIgnoreTaps) {
  int runs = 0;
  auto* chip = make<CardActionChip>(QString("content_copy"), QString("Copy"), [&runs] { ++runs; }, false);
  // Measured while the label is closed, as the width that the chip must return to at the end.
  const int narrow = chip->pill()->sizeHint().width();
  QTest::mouseClick(chip->pill(), Qt::LeftButton);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(chip->labelShown());
  // The opening is followed on the fixture's clock, while the time the label stays open is waited
  // for in the event loop below.
  clock.advance(200ms);
  EXPECT_GT(chip->pill()->sizeHint().width(), narrow) << "the label opens beside the icon";
  // Two waits of 600 ms with a tap between them put the check at about 1200 ms after the first tap
  // but only 600 ms after the second. The label would be gone by then if the second tap had not
  // restarted the time.
  runLoopUntil([] { return false; }, 600ms);
  QTest::mouseClick(chip->pill(), Qt::LeftButton);  // restarts the second
  runLoopUntil([] { return false; }, 600ms);
  EXPECT_TRUE(chip->labelShown());
  ASSERT_TRUE(runLoopUntil([&] { return !chip->labelShown(); }, 3s));
  clock.settle();
  EXPECT_EQ(chip->pill()->sizeHint().width(), narrow);

  // An empty action is what disables the chip. The tap then neither opens the label nor runs
  // anything, so runs stays at 2 from the two earlier taps.
  chip->setFields("task_alt", "Checking", {}, false);
  EXPECT_FALSE(chip->isActionEnabled());
  QTest::mouseClick(chip->pill(), Qt::LeftButton);
  EXPECT_FALSE(chip->labelShown());
  EXPECT_EQ(runs, 2);
}

TEST_F(ProviderCardViewsTest, TheKeyRowOrdersItsChipsAndDisablesCheckWhileChecking) {
  auto* row = make<CredentialKeyRow>();
  // No apply-to-all action is given, so that chip is left out and three remain. Supplying it
  // further down brings the fourth chip in at index 1, directly after the check chip.
  row->setFields({.copyAction = [] {}, .checkAction = [] {}, .infoAction = [] {}});
  settle();
  EXPECT_EQ(row->visibleChips(), (std::vector<CardActionChip*>{row->checkChip(), row->copyChip(), row->infoChip()}));
  EXPECT_EQ(row->checkChip()->icon(), "task_alt");
  EXPECT_EQ(row->checkChip()->label(), "Checking");
  EXPECT_TRUE(row->getKeyHint()->isHidden());
  // The check action is still supplied, so it is the running check alone that disables the chip.
  row->setFields({.copyAction = [] {}, .applyToAllAction = [] {}, .checking = true, .checkAction = [] {},
                  .infoAction = [] {}, .infoHighlight = true});
  settle();
  EXPECT_EQ(row->visibleChips().size(), 4u);
  EXPECT_EQ(row->visibleChips()[1], row->applyToAllChip());
  EXPECT_EQ(row->checkChip()->icon(), "hourglass_empty");
  EXPECT_FALSE(row->checkChip()->isActionEnabled()) << "no check while one runs";
  EXPECT_TRUE(row->infoChip()->highlighted());
  EXPECT_FALSE(row->getKeyHint()->isHidden());
  EXPECT_EQ(row->getKeyHint()->text(), "Tap Info to see how to get a key");
  row->resize(420, row->heightForWidth(420));
  settle();
  EXPECT_TRUE(row->grab().save(snapshotPath("provider_card_key_row")));
}

TEST_F(ProviderCardViewsTest, TheLayerMenuStoresEachTickAndCountsTheChoice) {
  // Built without make(), since there is nothing to show: a provider with fewer than two layers
  // gets a hidden menu whose button() is null.
  ProviderLayerMenu single(store, "mapbox", window.get());
  EXPECT_TRUE(single.isHidden()) << "fewer than two layers: no menu";
  EXPECT_EQ(single.button(), nullptr);

  auto* menu = make<ProviderLayerMenu>(store, std::string("amap_tiles"));
  ASSERT_EQ(menu->options().size(), 2u);
  const auto label = [&] { return menu->button()->findChild<QLabel*>()->text(); };
  EXPECT_EQ(label(), "Layers: all");
  EXPECT_FALSE(menu->button()->property("partial").toBool());
  // Unticking every option stores an empty list, which is not the same as storing nothing: the
  // untouched menu above reads as all layers, this one as 0 of 2.
  for (const ProviderLayerOption& option : menu->options()) menu->setOptionChosen(option.id, false);
  settle();
  EXPECT_EQ(store.providerLayers("amap_tiles"), std::vector<std::string>{}) << "an empty choice is stored";
  EXPECT_EQ(label(), "Layers: 0/2");
  EXPECT_TRUE(menu->button()->property("partial").toBool());
  // A tick box of the open menu stores at once and the menu stays open.
  menu->menu()->popup(menu->button()->mapToGlobal(QPoint(0, menu->button()->height())));
  settle();
  // The tick box is found by its option's id and clicked for real, so this goes through the open
  // menu and not through setOptionChosen() as before. One of two layers then gives 1/2.
  auto* first = menu->menu()->findChild<QCheckBox*>(QString::fromStdString("layerOption_" + menu->options()[0].id));
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(first, Qt::LeftButton);
  settle();
  EXPECT_EQ(store.providerLayers("amap_tiles"), std::vector<std::string>{menu->options()[0].id});
  EXPECT_TRUE(menu->menu()->isVisible());
  EXPECT_EQ(label(), "Layers: 1/2");
  menu->menu()->hide();
}

TEST_F(ProviderCardViewsTest, StatusLinesAndMarksFollowTheResult) {
  // A new line has neither a result nor a running check, so it shows a dash and no text.
  auto* line = make<ServiceStatusLine>(QString("Google Geocoding"));
  EXPECT_EQ(line->icon()->mark(), "dash");
  EXPECT_TRUE(line->statusLabel()->isHidden());
  line->setFields(std::nullopt, true);
  EXPECT_EQ(line->icon()->mark(), "progress");
  struct Case {
    R verdict;
    std::optional<std::string> detail;
    const char* mark;
    QColor color;
    const char* text;
  };
  // Rejected and unchecked share the same mark and are told apart by colour. In the last row the
  // explanation takes the place of the verdict's standard text.
  const Case cases[] = {
      {R::invalid, std::nullopt, "highlight_off", colors().statusBad, "Enabled but rejected"},
      {R::slow, std::nullopt, "check_circle", colors().statusCaution, "Enabled but slow"},
      {R::unknown, std::nullopt, "highlight_off", colors().border, "Enabled, not checked"},
      {R::working, "The key works.", "check_circle", colors().statusGood, "The key works."},
  };
  for (const Case& c : cases) {
    // The message is a marker that no row expects, so a line that showed it in place of the text
    // would fail.
    line->setFields(ServiceCheckResult{.reachability = c.verdict, .message = "m", .explanation = c.detail}, false);
    EXPECT_EQ(line->icon()->mark(), c.mark) << c.text;
    EXPECT_EQ(line->icon()->markColor(), c.color) << c.text;
    EXPECT_EQ(line->statusLabel()->text(), c.text);
    EXPECT_FALSE(line->statusLabel()->isHidden());
  }
}

TEST_F(ProviderCardViewsTest, TheKeyFieldOffersClearOnlyWhileItHoldsText) {
  auto* field = make<KeyEntryField>(std::nullopt);
  EXPECT_EQ(field->lineEdit()->placeholderText(), "AIza…  (Google API key)");
  EXPECT_TRUE(field->clearButton()->isHidden());
  // A real key press, so the clear button has to follow ordinary typing.
  QTest::keyClick(field->lineEdit(), Qt::Key_A);
  EXPECT_FALSE(field->clearButton()->isHidden());
  EXPECT_EQ(field->clearButton()->toolTip(), "Clear");
  QTest::mouseClick(field->clearButton(), Qt::LeftButton);
  EXPECT_TRUE(field->text().isEmpty());
  EXPECT_TRUE(field->clearButton()->isHidden());
  auto* hinted = make<KeyEntryField>(std::optional<QString>("Mapbox token"));
  EXPECT_EQ(hinted->lineEdit()->placeholderText(), "Mapbox token");
}

TEST_F(ProviderCardViewsTest, TheMonthPickerOffersTheDaysOneToTwentyEight) {
  std::vector<int> chosen;
  auto* picker = make<MonthStartDayPicker>(15, [&chosen](int day) { chosen.push_back(day); });
  QComboBox* days = picker->comboBox();
  ASSERT_EQ(days->count(), 28);
  for (int i = 0; i < days->count(); ++i) EXPECT_EQ(days->itemText(i), QString::number(i + 1));
  EXPECT_EQ(picker->day(), 15);
  // setCurrentIndex() does not emit activated, which Qt keeps for a user's choice, so the signal
  // is sent by hand. It carries an index from zero: index 2 is day 3.
  emit days->activated(2);
  EXPECT_EQ(chosen, std::vector<int>{3});
  // 31 is brought down to 28, the last day that every month has. The callback list must stay at
  // one entry, since only a user's choice may reach it.
  picker->setDay(31);
  EXPECT_EQ(picker->day(), 28);
  EXPECT_EQ(chosen.size(), 1u) << "setting the shown day is no choice";
}

TEST_F(ProviderCardViewsTest, TheSeedLinkRunsItsAction) {
  int opened = 0;
  auto* link = make<SeedWhyLink>([&opened] { ++opened; });
  EXPECT_EQ(link->findChild<QLabel*>("seedWhyText")->text(), "Why a seed?");
  // The click lands on the link widget and not on its label, so the whole link has to react.
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace orvane::map
