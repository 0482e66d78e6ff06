/*
 * Checks when the focus panel offers its controls and what it writes. cameraSettingInteractive
 * decides whether a setting can be turned as a wheel, and focusStepperShown and
 * nikonManualFocusNoteShown decide between the step strip and a note for Nikon. The remaining
 * functions format the magnifier level and a log line.
 */
#include "camera/remote/core/focus_panel_rules.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using B = CameraBrand;

TEST(FocusPanelRules, ASettingIsAWheelOnlyWhenWritableWithTwoChoicesHoldingTheValue) {
  // The current value must be among the choices, since a wheel would otherwise have no position to
  // start from: 5 in {1, 2} fails, as does an absent value. A single choice leaves nothing to turn
  // to.
  const struct {
    bool writable;
    std::vector<std::int64_t> choices;
    std::optional<std::int64_t> current;
    bool interactive;
  } cases[] = {
      {true, {1, 2}, 1, true}, {true, {1, 2, 3}, 3, true}, {false, {1, 2}, 1, false},           {true, {1}, 1, false},
      {true, {}, 1, false},    {true, {1, 2}, 5, false},   {true, {1, 2}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cameraSettingInteractive(c.writable, c.choices, c.current), c.interactive)
        << c.writable << " " << c.choices.size() << " " << c.current.value_or(-1);
  }
}

TEST(FocusPanelRules, MagnifierLevelsReadInTenths) {
  // Level 0 gives no text instead of "0.0×". Whole levels keep their decimal, so 10 reads "1.0×".
  const struct {
    std::int64_t level;
    std::optional<std::string> text;
  } cases[] = {{0, std::nullopt}, {10, "1.0×"}, {50, "5.0×"}, {100, "10.0×"}, {55, "5.5×"}, {143, "14.3×"}};
  for (const auto& c : cases) EXPECT_EQ(magnifierLevelText(c.level), c.text) << c.level;
}

TEST(FocusPanelRules, TheStripShowsWhenTheBodyStepsAndASonyOnlyInManualFocus) {
  // Sony needs both a body that steps and manual focus, while Canon shows the strip without manual
  // focus. The Nikon note appears in manual focus when the body cannot step, so it and the strip
  // are not expected together in any row.
  const struct {
    B brand;
    bool canStep;
    bool manual;
    bool shown;
    bool nikonNote;
  } cases[] = {
      {B::sony, true, true, true, false},     {B::sony, true, false, false, false},
      {B::sony, false, true, false, false},   {B::canon, true, false, true, false},
      {B::canon, false, false, false, false}, {B::nikon, true, true, true, false},
      {B::nikon, false, true, false, true},   {B::nikon, false, false, false, false},
      {B::fuji, false, true, false, false},
  };
  for (const auto& c : cases) {
    const std::string label =
        cameraBrandMemberName(c.brand) + std::string(c.canStep ? " steps" : "") + (c.manual ? " MF" : "");
    EXPECT_EQ(focusStepperShown(c.brand, c.canStep, c.manual), c.shown) << label;
    EXPECT_EQ(nikonManualFocusNoteShown(c.brand, c.canStep, c.manual), c.nikonNote) << label;
  }
}

TEST(FocusPanelRules, TheJogLineNamesTheAnswerAndItsInputs) {
  // The first argument is the answer already reached, and the line prints it without working it
  // out again from the others. The mode is written in lower-case hex, or as null when it is
  // unknown.
  EXPECT_EQ(focusJogLogLine(true, true, true, 1),
            "ridizu: focus jog shown — canStep=true manualFocus=true focusMode=0x1");
  EXPECT_EQ(focusJogLogLine(false, true, false, 0x8004),
            "ridizu: focus jog hidden — canStep=true manualFocus=false focusMode=0x8004");
  EXPECT_EQ(focusJogLogLine(false, false, false, std::nullopt),
            "ridizu: focus jog hidden — canStep=false manualFocus=false focusMode=null");
  EXPECT_EQ(focusJogLogLine(true, true, false, 0xABCD),
            "ridizu: focus jog shown — canStep=true manualFocus=false focusMode=0xabcd");
}

}  // namespace
}  // namespace orvane::camera
