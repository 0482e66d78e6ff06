/*
 * Checks the four ways to enter a focal length: in millimetres, or as the horizontal, vertical or
 * diagonal angle of view on a given sensor. Each form turns a focal length into text and parses
 * text back into millimetres or nothing. The tests pick the forms by position: 0 is millimetres
 * and 1 to 3 are the angles.
 */
#include "common/widgets/controls/focal_length_entry_forms.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/settings/camera_sensor.h"
#include "common/widgets/test_messages.h"

namespace orvane::common {
namespace {

testing::TestMessages messages() {
  return testing::TestMessages("cards", {{"text_focal_length", "Focal Length"},
                                         {"label_fov_axis_horizontal", "Horizontal"},
                                         {"label_fov_axis_vertical", "Vertical"},
                                         {"label_fov_axis_diagonal", "Diagonal"}});
}

// A 36 × 24 mm sensor.
std::vector<ValueUnit<double>> fullFrameForms() { return focalLengthEntryForms(messages(), 24, 36); }

TEST(FocalLengthEntryForms, FourFormsInOrder) {
  const auto forms = fullFrameForms();
  ASSERT_EQ(forms.size(), 4u);
  const std::pair<const char*, const char*> table[] = {
      {"Focal Length", "mm"}, {"Horizontal", "\u00B0"}, {"Vertical", "\u00B0"}, {"Diagonal", "\u00B0"}};
  for (std::size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(forms[i].label.toStdString(), table[i].first);
    EXPECT_EQ(forms[i].suffix.value_or("").toStdString(), table[i].second);
    EXPECT_DOUBLE_EQ(forms[i].step, 0.1);
  }
}

TEST(FocalLengthEntryForms, A24mmLensOnFullFrameShowsEachAngle) {
  // The angle is 2 * atan(side / (2 * focal length)): for the 36 mm side at 24 mm it is 2 *
  // atan(0.75) = 73.7°, for the 24 mm side 2 * atan(0.5) = 53.1°.
  const auto forms = fullFrameForms();
  const char* expected[] = {"24", "73.7", "53.1", "84.1"};
  for (std::size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(forms[i].format(24).toStdString(), expected[i]);
  }
}

TEST(FocalLengthEntryForms, EveryAngleFormReadsBackTheFocalLength) {
  const auto forms = fullFrameForms();
  const double dimensions[] = {36, 24, std::hypot(36.0, 24.0)};
  for (double mm : {8.0, 24.0, 50.0, 600.0}) {
    for (std::size_t i = 1; i < 4; ++i) {
      SCOPED_TRACE(std::to_string(mm) + " mm, form " + std::to_string(i));
      const double angle = angleOfViewDegrees(mm, dimensions[i - 1]);
      // Seventeen significant digits carry a double through text without loss, so the tolerance
      // has to cover only the trigonometry.
      const auto back = forms[i].parse(QString::number(angle, 'g', 17));
      ASSERT_TRUE(back);
      EXPECT_NEAR(*back, mm, 1e-9);
    }
  }
}

TEST(FocalLengthEntryForms, AngleLimitsOnBothSides) {
  const auto forms = fullFrameForms();
  const std::pair<const char*, bool> table[] = {
      {"0", false}, {"-5", false}, {"0.001", true}, {"179.8", true}, {"179.89", true},
      {"179.9", false}, {"180", false}, {"200", false}, {"wide", false}, {"", false},
  };
  // Zero is refused at the lower end and 179.9 at the upper. Towards 180 the focal length shrinks
  // to zero: 179.89° across 36 mm is about 0.017 mm, still positive.
  for (std::size_t i = 1; i < 4; ++i) {
    for (const auto& [text, accepted] : table) {
      SCOPED_TRACE(std::string(text) + ", form " + std::to_string(i));
      const auto mm = forms[i].parse(QString::fromUtf8(text));
      EXPECT_EQ(mm.has_value(), accepted);
      if (mm) EXPECT_GT(*mm, 0);
    }
  }
}

// The whole text must be one positive number: blanks around it are ignored, but a unit after it is
// refused.
TEST(FocalLengthEntryForms, MillimetresMustBeAboveZero) {
  const auto forms = fullFrameForms();
  const std::pair<const char*, std::optional<double>> table[] = {
      {"50", 50.0}, {"0.1", 0.1}, {" 85 ", 85.0}, {"0", std::nullopt}, {"-24", std::nullopt},
      {"24mm", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [text, mm] : table) {
    SCOPED_TRACE(text);
    EXPECT_EQ(forms[0].parse(QString::fromUtf8(text)), mm);
  }
  // Formatting rounds to one decimal and drops it when it is zero, so 50.02 becomes 50.0 and then
  // 50.
  EXPECT_EQ(forms[0].format(50.02).toStdString(), "50");
  EXPECT_EQ(forms[0].format(50.3).toStdString(), "50.3");
}

TEST(FocalLengthEntryForms, PortraitCallersPassTheSensorTurned) {
  // Width and height exchanged: the horizontal form now spans 24 mm.
  const auto forms = focalLengthEntryForms(messages(), 36, 24);
  EXPECT_EQ(forms[1].format(24).toStdString(), "53.1");
  EXPECT_EQ(forms[2].format(24).toStdString(), "73.7");
  EXPECT_EQ(forms[3].format(24).toStdString(), "84.1");
}

}  // namespace
}  // namespace orvane::common
