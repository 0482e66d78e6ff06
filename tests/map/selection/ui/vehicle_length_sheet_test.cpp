/*
 * Opens the vehicle length sheet once per table row, checks the prefilled text, then saves or
 * cancels and compares the awaited answer. Input and display follow the selected unit system while
 * the answer is in metres, and a cancelled sheet answers with no value.
 */
#include "map/selection/ui/tracks/vehicle_length_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/settings/display_settings.h"
#include "map/regions/map_view_fixture.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

class VehicleLengthSheetTest : public testing::MapViewTest {
 protected:
  void TearDown() override {
    // The display settings are a process-wide singleton, so a case that left US units behind would
    // change what later tests see.
    common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::metric);
    MapViewTest::TearDown();
  }
};

TEST_F(VehicleLengthSheetTest, PrefillsInTheUnitAndAnswersMetres) {
  struct Case {
    const char* name;
    common::UnitSystem units;
    std::optional<double> stored;
    const char* shown;
    const char* typed;  // none: cancelled
    std::optional<double> answer;
  };
  // In feet, 21.34 m / 0.3048 is 70.01, shown as 70.0, and a typed 100 comes back as 100 * 0.3048
  // = 30.48 m. Saving an empty or non-numeric field answers 0, which is distinct from the missing
  // value of a cancel.
  const Case cases[] = {
      {"US units in feet", common::UnitSystem::us, 21.34, "70.0", "100", 30.48},
      {"metric with one decimal", common::UnitSystem::metric, 21.34, "21.3", "44.5", 44.5},
      {"an empty field is 0", common::UnitSystem::metric, 21.34, "21.3", "", 0.0},
      {"no length stored, no number typed", common::UnitSystem::metric, std::nullopt, "", "long", 0.0},
      {"cancelled", common::UnitSystem::us, std::nullopt, "", nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    common::DisplaySettings::instance().setUnitSystem(c.units);
    user_data::Track track;
    track.length = c.stored;
    bool done = false;
    std::optional<double> answer;
    // The lambda captures nothing and takes its data as parameters, because the coroutine outlives
    // the temporary closure; flag and out refer to this iteration's locals.
    platform::runDetached([](QWidget* context, user_data::Track t, bool& flag,
                             std::optional<double>& out) -> QCoro::Task<> {
      out = co_await showVehicleLengthSheet(context, std::move(t));
      flag = true;
    }(home, track, done, answer));
    settle();
    auto* field = window->findChild<QLineEdit*>("field");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text().toStdString(), c.shown);
    bool explained = false;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
      explained = explained || label->text().startsWith("Nose to tail.");
    }
    EXPECT_TRUE(explained);
    if (c.typed) {
      field->setText(c.typed);
      window->findChild<QPushButton*>("save")->click();
    } else {
      window->findChild<QPushButton*>("cancel")->click();
    }
    settle();
    ASSERT_TRUE(done);
    ASSERT_EQ(answer.has_value(), c.answer.has_value());
    if (answer) EXPECT_NEAR(*answer, *c.answer, 1e-9);
  }
}

}  // namespace
}  // namespace orvane::map
