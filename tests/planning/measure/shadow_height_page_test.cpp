/*
 * Drives a shadow height page as a user would and reads back what it shows, then tests the result
 * actions and the result tile on their own. ShadowFixture hosts the page in a real window and
 * feeds it a Sun held in a plain member. A test types into a field or moves the Sun, lets the
 * event loop settle, and compares the tile, the caution or the page state with a value worked out
 * by hand. The shadow mode is stored and the scene pin is shared, so tests that change them put
 * them back before they end.
 */
#include "planning/measure/ui/shadow_height_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "common/widgets/view_test_support.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/prefixed_prefs.h"
#include "common/widgets/controls/bound_number_field.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "planning/measure/ui/measure_sun_rows.h"
#include "platform/core/listenable.h"
#include "map/pins/home_map_pins.h"
#include "platform/ui/material_icons.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

// The views carry no meta-object, so they are found by name.
template <class T>
T* named(QWidget* root, const char* name) {
  // findChild with T itself needs a meta-object, so the search is for a plain QWidget and the cast
  // checks the type. A missing name and a widget of another type both give null.
  return dynamic_cast<T*>(root->findChild<QWidget*>(QString::fromLatin1(name)));
}

// The page over a planning Sun the test moves.
struct ShadowFixture {
  // The services capture this, so a fixture must stay where it was built and not be copied or
  // moved. The texts are provided on the window before the page is created as its child.
  explicit ShadowFixture(std::optional<PlanningSun> initial, bool feet = false) : sun(initial) {
    ShadowPageServices services;
    services.planningSun = [this] { return sun; };
    services.listenToSun = [this](std::function<void()> listener) {
      // Only the latest listener is kept, and the handle returned is an empty one, so a second
      // registration would silently replace the first.
      sunMoved = std::move(listener);
      return platform::ListenerHandle();
    };
    services.usFeet = [feet] { return feet; };
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window.resize(480, 900);
    page = new ShadowHeightPage(std::move(services), &window);
    page->resize(480, 900);
    window.show();
    settle();
  }
  static void settle() {
    // processEvents alone does not deliver deferred deletes outside a running loop, so they are
    // sent explicitly; otherwise a widget already replaced could still be found by name. Several
    // rounds are run because handling one event may post another.
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void moveSun(std::optional<PlanningSun> next) {
    sun = next;
    // The Sun is changed first because the listener carries no value and the page reads it back
    // through planningSun. Calling this before the page has registered a listener would throw.
    sunMoved();
    settle();
  }
  QLineEdit* input(const char* name) const {
    return named<common::BoundNumberField>(page->inputs(), name)->input();
  }
  QLineEdit* sunInput() const {
    return sunRow()->field()->input();
  }
  MeasureSunElevationField* sunRow() const { return named<MeasureSunElevationField>(page->inputs(), "measureSunRow");
  }
  void type(QLineEdit* field, const QString& text) {
    // setText does not emit textEdited, so the signal is sent by hand to look like typing. setText
    // also skips any validator, which lets a test enter text such as "abc".
    field->setText(text);
    emit field->textEdited(text);
    settle();
  }
  MeasureResultTile* tile() const { return named<MeasureResultTile>(page->resultArea(), "measureResultTile"); }
  QString caution() const {
    auto* line = page->resultArea()->findChild<QLabel*>(QStringLiteral("measureCaution"));
    // An absent caution reads as empty text, so a failed startsWith check prints an empty string
    // instead of crashing.
    return line ? line->text() : QString();
  }
  void snapshot(const char* name) {
    const QString dir = ::orvane::common::testing::snapshotDir();
    if (!QDir().mkpath(dir)) return;
    page->grab().save(dir + "/" + name + ".png");
  }

  // Declared before the window so that they are destroyed after it: the window deletes the page,
  // whose services still point at these members.
  std::optional<PlanningSun> sun;
  std::function<void()> sunMoved;
  QWidget window;
  ShadowHeightPage* page = nullptr;
};

TEST(ShadowHeightPage, FirstStartFollowsThePlanningSun) {
  ShadowFixture f(PlanningSun{30, 350});
  EXPECT_EQ(f.sunInput()->text(), "30");
  EXPECT_EQ(f.input("measureLengthField")->text(), "20");
  ASSERT_NE(f.tile(), nullptr);
  // Height is length times the tangent of the elevation: 20 * tan(30°) = 11.547, shown with two
  // decimals.
  EXPECT_EQ(f.tile()->tile()->params().value, "11.55 m");
  EXPECT_TRUE(f.tile()->tile()->params().detail.has_value());
  auto* direction = named<common::LabeledValueRow>(f.page->resultArea(), "measureShadowDirection");
  ASSERT_NE(direction, nullptr);
  // The shadow points away from the Sun: 350 + 180 = 530, which wraps to 170.
  EXPECT_TRUE(direction->params().value.endsWith("170.0°")) << direction->params().value.toStdString();
  f.snapshot("shadow_height_normal");

  // Moving the planning time moves the result but not the field's text.
  f.moveSun(PlanningSun{45, 180});
  EXPECT_EQ(f.tile()->tile()->params().value, "20.00 m");
  EXPECT_EQ(f.sunInput()->text(), "30");
  ASSERT_NE(f.sunRow()->planSunChip(), nullptr);
  EXPECT_TRUE(f.sunRow()->planSunChip()->text().endsWith("45.0°")) << f.sunRow()->planSunChip()->text().toStdString();
}

TEST(ShadowHeightPage, UsCustomaryFieldsKeepMetres) {
  ShadowFixture f(PlanningSun{30, 180}, true);
  EXPECT_EQ(f.input("measureLengthField")->text(), "65.62");
  f.type(f.input("measureLengthField"), "32.8084");
  // The tolerance is tight enough to tell conversion factors apart: 32.8084 / 3.28084 is 10, while
  // 32.8084 * 0.3048 is 10.00000032 and would fail.
  EXPECT_NEAR(f.page->state().shadowLength(), 10, 1e-9);
}

TEST(ShadowHeightPage, UnusableLengthsKeepTheLastOne) {
  ShadowFixture f(PlanningSun{30, 180});
  f.type(f.input("measureLengthField"), "0");
  EXPECT_DOUBLE_EQ(f.page->state().shadowLength(), 20);
  f.type(f.input("measureLengthField"), "");
  EXPECT_DOUBLE_EQ(f.page->state().shadowLength(), 20);
  f.type(f.input("measureLengthField"), "abc");
  EXPECT_DOUBLE_EQ(f.page->state().shadowLength(), 20);
  // Still 20 * tan(30°), so the rejected texts did not reach the result either.
  EXPECT_EQ(f.tile()->tile()->params().value, "11.55 m");
}

TEST(ShadowHeightPage, ModeIsStoredAndReopens) {
  {
    ShadowFixture f(PlanningSun{30, 180});
    // The inner scope destroys this page before the next one is built, so the second can know the
    // mode only from storage.
    f.page->state().setMode(ShadowMode::shadow);
    f.page->state().setTypedSlope(std::nullopt);
  }
  ShadowFixture f(PlanningSun{30, 180});
  EXPECT_EQ(f.page->state().mode(), ShadowMode::shadow);
  ASSERT_NE(f.tile(), nullptr);
  // In this mode the known height is divided by the tangent: 30 / tan(30°) = 51.96, so the page
  // starts with an object of 30 m.
  EXPECT_EQ(f.tile()->tile()->params().value, "51.96 m");
  EXPECT_FALSE(f.tile()->tile()->params().detail.has_value());
  EXPECT_EQ(f.input("measureSlopeField")->text(), "");
  // The stored mode outlives the fixture; a page built later would otherwise open in shadow mode.
  f.page->state().setMode(ShadowMode::height);
}

TEST(ShadowHeightPage, NoSunUntilAnElevationIsTyped) {
  ShadowFixture f(PlanningSun{-10, 200});
  EXPECT_EQ(f.sunInput()->text(), "");
  EXPECT_EQ(f.sunRow()->planSunChip(), nullptr);
  EXPECT_TRUE(f.caution().startsWith("The Sun is below the horizon")) << f.caution().toStdString();
  f.snapshot("shadow_height_empty");
  f.type(f.sunInput(), "40");
  ASSERT_NE(f.tile(), nullptr);
  // A typed elevation holds against a moving planning Sun.
  f.moveSun(PlanningSun{60, 200});
  // 20 * tan(40°) = 16.78. Following the planning Sun to 60° would give 34.64 instead.
  EXPECT_EQ(f.tile()->tile()->params().value, "16.78 m");
}

TEST(ShadowHeightPage, FallingGroundCastsNoShadow) {
  ShadowFixture f(PlanningSun{20, 180});
  f.type(f.input("measureSlopeField"), "-25");
  // Ground falling at 25° drops away faster than rays descending at 20°, so the rays never meet it
  // and neither mode has an answer.
  EXPECT_TRUE(f.caution().startsWith("Check the numbers")) << f.caution().toStdString();
  f.snapshot("shadow_height_error");
  f.page->state().setMode(ShadowMode::shadow);
  EXPECT_TRUE(std::holds_alternative<ShadowInvalid>(f.page->state().outcome()));
  f.page->state().setMode(ShadowMode::height);
  f.page->state().setTypedSlope(std::nullopt);
}

TEST(ShadowHeightPage, PlanningSunChipFreezesTheElevation) {
  ShadowFixture f(PlanningSun{45, 180});
  f.page->state().usePlanningSun();
  EXPECT_EQ(f.page->state().sunElevationOverride(), 45);
  f.moveSun(PlanningSun{30, 180});
  // 20 * tan(45°) = 20. A page still following the Sun would show 11.55 after the move to 30°.
  EXPECT_EQ(f.tile()->tile()->params().value, "20.00 m");
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

TEST(MeasureResultActions, ApplyOnlyWhileTheScenePinIsPlaced) {
  QWidget context;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&context, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  map::scenePinLocation().setValue(std::nullopt);
  MeasureResultActions copyOnly(12, &context);
  // The count is read before the pin is placed, and a second widget is built afterwards, so each
  // count belongs to one known pin state.
  EXPECT_EQ(copyOnly.actionCount(), 1);
  map::scenePinLocation().setValue(common::GeoPoint{45, 10});
  MeasureResultActions both(12, &context);
  EXPECT_EQ(both.actionCount(), 2);
  // Each chip: the action's icon beside its label.
  const QList<QLabel*> labels = both.findChildren<QLabel*>(QStringLiteral("measureResultActionLabel"));
  ASSERT_EQ(labels.size(), 2);
  EXPECT_EQ(labels[0]->text(), "Set as Subject Height");
  EXPECT_EQ(labels[1]->text(), "Copy");
  // The glyphs are compared only where the icon font loads; the labels above are checked
  // regardless.
  if (platform::ui::loadMaterialIconFont()) {
    const QList<QLabel*> icons = both.findChildren<QLabel*>(QStringLiteral("measureResultActionIcon"));
    ASSERT_EQ(icons.size(), 2);
    EXPECT_EQ(icons[0]->text(), platform::ui::materialIcon("height"));
    EXPECT_EQ(icons[1]->text(), platform::ui::materialIcon("content_copy"));
  }
  map::scenePinLocation().setValue(std::nullopt);
}

TEST(MeasureResultTile, ColoursFollowTheVerdict) {
  QWidget context;
  const auto& colours = platform::ui::Theme::of(&context).colors();
  // The three numbers are value, low and high: 9 to 11 around 10 gives "± 1 m". With no verdict
  // the value takes the accent colour.
  MeasureResultTile plain("Height", {10, 9, 11}, std::nullopt, QString("note"), &context);
  EXPECT_EQ(plain.tile()->params().valueColour, colours.accent);
  EXPECT_EQ(plain.noteIconColour(), colours.statusCaution);
  EXPECT_EQ(plain.tile()->params().unit, "± 1 m");
  MeasureResultTile poor("Height", {10, 10, 10}, MeasureQuality::poor, std::nullopt, &context);
  EXPECT_EQ(poor.tile()->params().valueColour, colours.statusBad);
  EXPECT_EQ(poor.noteLabel(), nullptr);
  // Low and high both equal the value, so there is no spread to show and the unit stays unset
  // rather than reading "± 0 m".
  EXPECT_FALSE(poor.tile()->params().unit.has_value());
  EXPECT_FALSE(poor.tile()->params().detail.has_value());
}

}  // namespace
}  // namespace orvane::planning
