/*
 * Builds the shutter hint for several limits in seconds and checks that its text names a standard
 * shutter speed, not the raw number.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "common/widgets/view_test_fixture.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_settings_rows.h"

namespace orvane::planning {
namespace {

class MaxShutterHintTest : public common::testing::ViewTest {};

TEST_F(MaxShutterHintTest, TheTimeIsSnappedToAShutterSpeed) {
  struct Case {
    double seconds;
    const char* text;
  };
  // The test catalogue echoes the key and its arguments; the message adds " s".
  const Case cases[] = {
      {0.004, "eclipse_exposure_max_shutter_without_tracker time=1/250"},
      {0.0041, "eclipse_exposure_max_shutter_without_tracker time=1/250"},
      {10.3, "eclipse_exposure_max_shutter_without_tracker time=10"},
      {1.0 / 30, "eclipse_exposure_max_shutter_without_tracker time=1/30"},
  };
  for (const Case& c : cases) {
    QWidget* hint = buildMaxShutterHint(home, c.seconds);
    const auto* text = hint->findChild<QLabel*>(QStringLiteral("maxShutterHintText"));
    ASSERT_NE(text, nullptr);
    // 0.0041 s reads 1/250, which is 0.004 s, and 10.3 s reads 10. The streamed seconds name the
    // failing case.
    EXPECT_EQ(text->text().toStdString(), c.text) << c.seconds;
    // Deleting each hint keeps them from piling up under home.
    delete hint;
  }
}

}  // namespace
}  // namespace orvane::planning
