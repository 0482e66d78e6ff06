/*
 * Checks the header that lists a deep-sky object's facts and the card that shows its visibility
 * over the year. Both take their texts from the localization provided on the window, so a widget
 * made without a parent builds its content once it is placed there. The header's position also
 * depends on process-wide state: the home screen flag, the planning location and time, and a
 * camera port whose hook makes the position tappable. The tests set that state, read the header's
 * cells as text and follow a tap through to the hook.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "planning/deep_sky/ports.h"
#include "planning/deep_sky/ui/deep_sky_target_header.h"
#include "planning/deep_sky/ui/deep_sky_year_visibility_card.h"
#include "planning/deep_sky/ui/ink_frame.h"
#include "planning/deep_sky/ui/year_visibility_card.h"
#include "planning/deep_sky/ui/year_visibility_card_body.h"
#include "planning/deep_sky/year_visibility_card_state.h"
#include "planning/deep_sky/year_visibility_requests.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/message_classes.h"
#include "support/typed_children.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning {
namespace {

common::DeepSkyObject andromeda() {
  common::DeepSkyObject object;
  object.id = "NGC0224";
  object.raDeg = 10.6847;
  object.decDeg = 41.2687;
  object.constellation = "And";
  // The common name appears twice in different letter case, which lets the year card's test show
  // that such duplicates are merged.
  object.aliases = {"M31", "Andromeda Galaxy", "andromeda galaxy", "UGC 454"};
  object.magnitude = 8.0;
  object.type = "G";
  object.majorAxis = 177.83;
  return object;
}

// Coordinates, magnitude, size and constellation stay unset, so the header has to show a dash for
// them.
common::DeepSkyObject bare() {
  common::DeepSkyObject object;
  object.id = "IC4756";
  object.type = "OCl";
  return object;
}

class DeepSkyTargetHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(400, 600);
    column_ = new QVBoxLayout(&window_);
  }
  void TearDown() override {
    // No event loop runs in these tests, so pending microtasks and deleteLater requests are
    // carried out here, before window_ is destroyed.
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Each cell as "label: value", and whether it is tappable.
  static QStringList cells(const DeepSkyTargetHeader& header) {
    QStringList texts;
    for (const HeaderFactCell* cell : orvane::testing::childrenOfType<HeaderFactCell>(&header)) {
      texts << cell->label() + ": " + cell->value() + (cell->isTappable() ? " (tap)" : "");
    }
    return texts;
  }
  // The window owns the layout and the widgets placed in it, which is why the tests create them
  // with new and do not delete them.
  QWidget window_;
  QVBoxLayout* column_;
};

// Each test starts as a new process does, before start-up has created the home screen.
TEST_F(DeepSkyTargetHeaderTest, WithoutAPlanningContextThePositionIsMissing) {
  // The missing position rests on this flag, so it is asserted instead of assumed. The next test
  // sets it.
  ASSERT_FALSE(common::isHomeScreenStateCreated());
  // The hook is set here, yet the expected cells carry no "(tap)": without a position there is
  // nothing to aim at.
  testing::ScopedPortFill aim(deepSkyCameraPort, [](DeepSkyCameraPort& port) { port.aimCameraAt = [](double, double) {}; });
  auto* full = new DeepSkyTargetHeader(andromeda(), true, &window_);
  // A header made apart from the window is built once it is placed there.
  auto* empty = new DeepSkyTargetHeader(bare(), false);
  column_->addWidget(full);
  column_->addWidget(empty);
  column_->addStretch();
  window_.show();
  // The size 177.83 is rounded to 178 arc minutes, and the short form "And" is written out as the
  // constellation's name.
  EXPECT_EQ(cells(*full), QStringList({"Magnitude: 8.0", "Size: 178'", "Alt / Az: —", "Constellation: Andromeda"}));
  EXPECT_EQ(cells(*empty), QStringList({"Magnitude: —", "Size: —", "Alt / Az: —", "Constellation: —"}));
  // The second constructor argument decides whether the header has a title: true for the full one,
  // false for the empty one.
  EXPECT_NE(full->findChild<QWidget*>("headerTitle"), nullptr);
  EXPECT_EQ(empty->findChild<QWidget*>("headerTitle"), nullptr);
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/deep_sky_target_header.png"));
}

TEST_F(DeepSkyTargetHeaderTest, ThePositionAimsTheCameraWhileTheHookIsSet) {
  common::markHomeScreenStateCreated();
  common::setPlanningLocation({48.85, 2.35});
  // Place and time are both fixed, so the computed position is the same on each run.
  common::PlanningContext::instance().applyPlanningTime(base::DateTime::utc(2026, 10, 15, 22));
  // The sign is a plus or the typographic minus, not a hyphen. The tap mark is optional, so the
  // pattern fits both headers, and the checks next to it decide which is expected.
  const QRegularExpression pattern(QStringLiteral("^Alt / Az: [+−]\\d+°, \\d+° \\((N|NE|E|SE|S|SW|W|NW)\\)( \\(tap\\))?$"));
  {
    // Whatever an earlier start-up filled, no hook here.
    testing::ScopedPortFill none(deepSkyCameraPort, [](DeepSkyCameraPort& port) { port.aimCameraAt = {}; });
    auto* header = new DeepSkyTargetHeader(andromeda(), false, &window_);
    const QStringList texts = cells(*header);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(pattern.match(texts[2]).hasMatch()) << texts[2].toStdString();
    EXPECT_FALSE(texts[2].endsWith("(tap)"));  // no hook: no action
    // Deleted by hand because it is a child of window_ and would otherwise be shown, and grabbed,
    // together with the second header.
    delete header;
  }
  // Declared before the port fill, so it outlives the hook that writes to it by reference.
  std::optional<std::pair<double, double>> aimed;
  testing::ScopedPortFill aim(deepSkyCameraPort, [&](DeepSkyCameraPort& port) {
    port.aimCameraAt = [&](double azimuth, double altitude) { aimed = {azimuth, altitude}; };
  });
  auto* header = new DeepSkyTargetHeader(andromeda(), true, &window_);
  column_->addWidget(header);
  column_->addStretch();
  window_.show();
  const QStringList texts = cells(*header);
  EXPECT_TRUE(texts[2].endsWith("(tap)")) << texts[2].toStdString();
  auto* tap = header->findChild<QWidget*>("altAz")->findChild<InkFrame*>("tapArea");
  ASSERT_NE(tap, nullptr);
  tap->click();
  ASSERT_TRUE(aimed.has_value());
  // Mid-October at 22 UTC from Paris Andromeda stands high in the east.
  EXPECT_GT(aimed->second, 30);
  EXPECT_GT(aimed->first, 45);
  EXPECT_LT(aimed->first, 135);
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/deep_sky_target_header_position.png"));
  // The planning context is shared by the process, so the fixed time is taken out again.
  common::PlanningContext::instance().clearPlanningTime();
}

TEST_F(DeepSkyTargetHeaderTest, TheYearCardOfAnObjectCarriesItsNamesAndReference) {
  auto* holder = new DeepSkyYearVisibilityCard(andromeda());
  EXPECT_EQ(holder->card(), nullptr);  // no messages above it yet
  // Adding the holder to the layout makes it a child of window_, where it finds the messages and
  // creates its card at once.
  column_->addWidget(holder);
  ASSERT_NE(holder->card(), nullptr);
  // The same reference is read again after the language changes, so the card has to be updated in
  // place and not replaced.
  const YearVisibilityCard& card = *holder->card();
  EXPECT_EQ(card.title(), "Andromeda Galaxy");
  // The title is left out of the aliases in both spellings, and the catalogue id is added at the
  // end.
  EXPECT_EQ(card.aliases(), QStringList({"M31", "UGC 454", "NGC0224"}));
  EXPECT_EQ(card.state().target().id, "dso:NGC0224");
  EXPECT_DOUBLE_EQ(card.state().target().raDegrees, 10.6847);
  EXPECT_DOUBLE_EQ(card.state().target().decDegrees, 41.2687);
  EXPECT_FALSE(card.state().target().body.has_value());

  // In another language the names and the card's texts follow; the target stays.
  const auto chinese = common::parseLocaleName("zh");
  common::LocalizationScope::provide(&window_, root::lookupCardMessages(chinese),
                                     root::lookupAppLocalizations(chinese));
  EXPECT_EQ(card.title(), "仙女座星系");
  // The title is now the Chinese name, so the English one returns to the aliases, once only
  // despite its two spellings.
  EXPECT_EQ(card.aliases(), QStringList({"Andromeda Galaxy", "M31", "UGC 454", "NGC0224"}));
  EXPECT_EQ(card.state().target().id, "dso:NGC0224");
  ASSERT_NE(card.body(), nullptr);
  auto* title = orvane::testing::childOfType<YearVisibilityCardTitle>(card.body());
  ASSERT_NE(title, nullptr);
  // The year is computed when the test runs, so the expected text does not go out of date.
  EXPECT_EQ(title->title(), QString::number(currentYear()) + "年全年可见性");
}

}  // namespace
}  // namespace orvane::planning
