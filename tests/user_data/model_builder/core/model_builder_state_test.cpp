// The model builder page's rules: opening, source mode, selection and its
// highlighted lines, reordering and the step sheet's edits.
#include "user_data/model_builder/core/model_builder_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

constexpr auto kMetre = ModelBuilderUnit::metre;

std::vector<std::string> commands(const ModelBuilderState& state) {
  std::vector<std::string> out;
  for (const auto& step : state.steps()) out.push_back(step.kind->command);
  return out;
}

TEST(ModelBuilderState, OpeningAndSourceMode) {
  for (const char* blank : {"", "  \n\t"}) {
    ModelBuilderState state(blank, kMetre);
    EXPECT_TRUE(state.steps().empty());
    EXPECT_FALSE(state.sourceOverride());
    EXPECT_EQ(state.builderText(), "");  // saving returns the empty text
  }
  ModelBuilderState blocks("cu 20 20 40\nm 0 0 40\npy 20 20 12", kMetre);
  EXPECT_FALSE(blocks.sourceOverride());
  EXPECT_EQ(blocks.builderText(), "# file units = m\ncu 20 20 40\nm 0 0 40\npy 20 20 12");

  const std::string source = "newmtl walls\nKd 0.7 0.6 0.6\nusemtl walls\n# roof next\ncu 20 20 60\npy 24 24 10";
  ModelBuilderState mixed(source, kMetre);
  EXPECT_EQ(mixed.sourceOverride(), source);
  EXPECT_EQ(commands(mixed), (std::vector<std::string>{"cu", "py"}));
  EXPECT_EQ(mixed.builderText(), source);
  // Converting drops materials and comments; the text written next starts
  // with the units header.
  mixed.convertToBlocks();
  EXPECT_EQ(mixed.builderText(), "# file units = m\ncu 20 20 60\npy 24 24 10");

  // An edited source: readable commands become the steps; a convertible text
  // leaves source mode, another one enters it.
  mixed.applySourceText("cy 5 10");
  EXPECT_FALSE(mixed.sourceOverride());
  EXPECT_EQ(commands(mixed), std::vector<std::string>{"cy"});
  mixed.applySourceText("cy 5 10\nbogus 1");
  EXPECT_EQ(mixed.sourceOverride(), "cy 5 10\nbogus 1");
  mixed.applySourceText("   ");
  EXPECT_FALSE(mixed.sourceOverride());
  EXPECT_TRUE(mixed.steps().empty());
}

TEST(ModelBuilderState, SelectionAndHighlightRange) {
  ModelBuilderState state("cu 20\nm 0 0 40\npy 20", kMetre);
  const int first = state.steps()[0].id;
  const int second = state.steps()[1].id;
  const int third = state.steps()[2].id;
  EXPECT_EQ(state.builderHighlightRange(), std::nullopt);
  state.toggleStepSelection(third);
  EXPECT_EQ(state.builderHighlightRange(), (LineRange{3, 3}));
  state.toggleStepSelection(first);
  EXPECT_EQ(state.builderHighlightRange(), (LineRange{1, 1}));
  // A move reaches every later line.
  state.toggleStepSelection(second);
  EXPECT_EQ(state.builderHighlightRange(), (LineRange{3, kTextEndLine}));
  state.toggleStepSelection(second);
  EXPECT_EQ(state.selectedId(), std::nullopt);
  // A selected move at index 0 runs from line 2 to the end.
  ModelBuilderState moved("mx 5\ncu 1", kMetre);
  moved.toggleStepSelection(moved.steps()[0].id);
  EXPECT_EQ(moved.builderHighlightRange(), (LineRange{2, kTextEndLine}));
  // In source mode a shape read from text line 7 gives (7, 7).
  ModelBuilderState source("# a\nnewmtl x\nusemtl x\n\n# b\n\n\ncu 20\nbogus", kMetre);
  ASSERT_TRUE(source.sourceOverride());
  source.selectStep(source.steps()[0].id);
  EXPECT_EQ(source.builderHighlightRange(), (LineRange{7, 7}));
  // A step added by hand has no source line: in source mode no range.
  source.addBuilderStep(*findBlockKind("py"));
  source.selectStep(source.steps().back().id);
  EXPECT_EQ(source.builderHighlightRange(), std::nullopt);
  // Deleting the selected step leaves an id that matches nothing.
  state.selectStep(third);
  state.removeStep(third);
  EXPECT_EQ(state.selectedId(), third);
  EXPECT_EQ(state.selectedBuilderStep(), nullptr);
  EXPECT_EQ(state.builderHighlightRange(), std::nullopt);
  state.clearStepSelection();
  EXPECT_EQ(state.selectedId(), std::nullopt);
}

TEST(ModelBuilderState, AddingAndReordering) {
  ModelBuilderState state("", ModelBuilderUnit::foot);
  state.addBuilderStep(*findBlockKind("cu"));
  state.addBuilderStep(*findBlockKind("mz"));
  state.addBuilderStep(*findBlockKind("py"));
  EXPECT_EQ(state.steps()[0].values, std::vector<double>{65});
  EXPECT_EQ(state.steps()[0].sourceLine, std::nullopt);
  EXPECT_EQ(state.steps()[0].id, 0);
  EXPECT_EQ(state.steps()[2].id, 2);
  EXPECT_EQ(state.builderText(), "# file units = ft\ncu 65\nmz 65\npy 65");
  // From index 0 to index 3 (after the third step): it ends at index 2.
  state.reorderBuilderStep(0, 3);
  EXPECT_EQ(commands(state), (std::vector<std::string>{"mz", "py", "cu"}));
  state.reorderBuilderStep(2, 0);
  EXPECT_EQ(commands(state), (std::vector<std::string>{"cu", "mz", "py"}));
  state.reorderBuilderStep(1, 1);
  EXPECT_EQ(commands(state), (std::vector<std::string>{"cu", "mz", "py"}));
  state.reorderBuilderStep(5, 0);  // no such step: nothing moves
  EXPECT_EQ(commands(state), (std::vector<std::string>{"cu", "mz", "py"}));
}

TEST(ModelBuilderState, StepSheetEdits) {
  ModelBuilderState state("cy 10 40 24", kMetre);
  BuilderStep& cylinder = *state.findStep(state.steps()[0].id);
  ASSERT_EQ(cylinder.formIndex, 1);
  EXPECT_TRUE(changeStepValue(cylinder, 2, 24.6));
  EXPECT_EQ(cylinder.values[2], 25);
  EXPECT_TRUE(changeStepValue(cylinder, 2, 200));
  EXPECT_EQ(cylinder.values[2], 128);
  EXPECT_TRUE(changeStepValue(cylinder, 2, 1));
  EXPECT_EQ(cylinder.values[2], 3);
  EXPECT_FALSE(changeStepValue(cylinder, 2, 2.6));  // rounds to 3, clamps to 3: unchanged
  EXPECT_TRUE(changeStepValue(cylinder, 0, 0.005));  // lengths as given
  EXPECT_EQ(cylinder.values[0], 0.005);
  EXPECT_FALSE(changeStepValue(cylinder, 0, 0.005));
  EXPECT_FALSE(changeStepValue(cylinder, 9, 1));
  // Form 2 (radius 10, height 40, sides 24) to form 3: radiusX 10, radiusY
  // 40, height 24 and the default sides 24.
  changeStepValue(cylinder, 0, 10);
  changeStepValue(cylinder, 2, 24);
  changeStepForm(cylinder, 2);
  EXPECT_EQ(cylinder.values, (std::vector<double>{10, 40, 24, 24}));
  // A count taking an old length is rounded into its bounds.
  BuilderStep pagoda = state.steps()[0];
  pagoda.kind = findBlockKind("pgd");
  pagoda.formIndex = 0;
  pagoda.values = {3, 24, 60};
  changeStepForm(pagoda, 2);
  EXPECT_EQ(pagoda.values, (std::vector<double>{3, 24, 60, 60, 12, 16}));
  BuilderStep fromCylinder = cylinder;
  fromCylinder.kind = findBlockKind("pgd");
  fromCylinder.values = {40.4, 24, 60, 16};
  changeStepForm(fromCylinder, 0);
  EXPECT_EQ(fromCylinder.values, (std::vector<double>{12, 24, 60}));  // 40 levels: at most 12
  changeStepForm(fromCylinder, 7);  // no such form: unchanged
  EXPECT_EQ(fromCylinder.formIndex, 0);
}

TEST(ModelPreviewRules, HighlightMask) {
  const std::vector<int> lines = {1, 1, 2, 3, 3, 3};
  EXPECT_EQ(faceHighlightMask(lines, 6, LineRange{3, 3}), (std::vector<std::uint8_t>{0, 0, 0, 1, 1, 1}));
  EXPECT_EQ(faceHighlightMask(lines, 6, LineRange{2, kTextEndLine}), (std::vector<std::uint8_t>{0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(faceHighlightMask(lines, 6, std::nullopt), std::nullopt);
  EXPECT_EQ(faceHighlightMask(lines, 7, LineRange{3, 3}), std::nullopt);  // OBJ text: no face lines
  EXPECT_EQ(faceHighlightMask({}, 4, LineRange{3, 3}), std::nullopt);
  EXPECT_EQ(faceHighlightMask(lines, 6, LineRange{9, 9}), std::nullopt);  // nothing marked
}

TEST(ModelPreviewRules, SatelliteFraming) {
  EXPECT_EQ(satelliteFootprintBox({}).maxX, 0);
  const std::vector<double> square = {-50000, -50000, 0, 50000, 50000, 3000, 0, 0};  // the last pair is no vertex
  const auto box = satelliteFootprintBox(square);
  EXPECT_EQ(box.minX, -50);
  EXPECT_EQ(box.maxY, 50);
  EXPECT_EQ(framedFootprint(box), 100);
  // 100 m at latitude 0: round(log2(156543.03392 x 256 / 100)) = 19.
  EXPECT_EQ(initialSatelliteZoom(0, box), 19);
  // A 0.5 m footprint is framed as if 40 m wide.
  const std::vector<double> tiny = {0, 0, 0, 500, 300, 0};
  EXPECT_EQ(framedFootprint(satelliteFootprintBox(tiny)), 40);
  EXPECT_EQ(initialSatelliteZoom(0, satelliteFootprintBox(tiny)), 20);
  EXPECT_EQ(framedFootprint(satelliteFootprintBox(std::vector<double>{0, 0, 0, 1000, 0, 0})), 40);  // 1 m: not above 1
  // Limits: a huge footprint stops at 15, a pole gives no positive quotient.
  const std::vector<double> huge = {0, 0, 0, 5e7, 0, 0};
  EXPECT_EQ(initialSatelliteZoom(0, satelliteFootprintBox(huge)), 15);
  EXPECT_EQ(initialSatelliteZoom(90.0000001, box), 19);
  EXPECT_EQ(initialSatelliteZoom(0, satelliteFootprintBox(tiny)) <= 21, true);

  EXPECT_EQ(clampSatelliteZoom(19, 22, std::nullopt), 19);
  EXPECT_EQ(clampSatelliteZoom(23, 22, std::nullopt), 22);
  EXPECT_EQ(clampSatelliteZoom(21, 20, std::nullopt), 20);
  EXPECT_EQ(clampSatelliteZoom(19, 18, 17), 17);
  EXPECT_EQ(clampSatelliteZoom(-3, 18, std::nullopt), 0);

  EXPECT_EQ(satelliteMagnification(std::nullopt, 400, box, 1), std::nullopt);
  EXPECT_EQ(satelliteMagnification(0.3, 0, box, 1), std::nullopt);
  EXPECT_NEAR(*satelliteMagnification(0.25, 400, box, 2), 400 * 0.55 / (100 / 0.25) * 2, 1e-12);

  EXPECT_EQ(steppedSatelliteZoom(19, 1.81, 22), 20);
  EXPECT_EQ(steppedSatelliteZoom(19, 1.8, 22), 19);
  EXPECT_EQ(steppedSatelliteZoom(19, 0.5, 22), 19);
  EXPECT_EQ(steppedSatelliteZoom(19, 0.49, 22), 18);
  EXPECT_EQ(steppedSatelliteZoom(15, 0.1, 22), 15);
  EXPECT_EQ(steppedSatelliteZoom(18, 3, 18), 18);
}

TEST(ModelPreviewRules, OrbitGestures) {
  OrbitCamera camera;
  for (int i = 0; i < 10; ++i) camera.scroll(1);
  EXPECT_NEAR(camera.zoom, 0.3855432894295314, 1e-12);  // 1.1 to the power -10
  for (int i = 0; i < 10; ++i) camera.scroll(1);
  EXPECT_EQ(camera.zoom, 0.3);
  camera.scroll(std::nan(""));
  EXPECT_EQ(camera.zoom, 0.3);
  for (int i = 0; i < 60; ++i) camera.scroll(-1);
  EXPECT_EQ(camera.zoom, 8);
  camera.zoomAtGestureStart = 2;
  camera.pinch(1.5);
  EXPECT_EQ(camera.zoom, 3);
  camera.pinch(0.01);
  EXPECT_EQ(camera.zoom, 0.3);
  camera.drag(100, 50);
  EXPECT_DOUBLE_EQ(camera.yaw, 1);
  EXPECT_DOUBLE_EQ(camera.pitch, 1.0707963267948966);
  camera.drag(0, -1000);
  EXPECT_EQ(camera.pitch, 1.5);
  camera.drag(0, 1000);
  EXPECT_EQ(camera.pitch, -1.5);
  camera.reset();
  EXPECT_EQ(camera.yaw, 0);
  EXPECT_EQ(camera.zoom, 1);
  EXPECT_DOUBLE_EQ(camera.pitch, 1.5707963267948966);
}

}  // namespace
}  // namespace orvane::user_data
