// The block catalogue checked whole against its table, and the unit rules.
#include "user_data/model_builder/core/block_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace orvane::user_data {
namespace {

// One catalogue row per kind: command, name key, English name, icon, and
// the forms written
// as "name default[w] min..max" parameters separated by ", ", forms by " | "
// ("w" marks a whole-number parameter).
struct KindRow {
  // The rows below fill these by position, and all five are strings, so two swapped columns would
  // still compile.
  std::string command, nameKey, label, icon, forms;
};

// Writes a kind in the notation of KindRow::forms, so that a single string comparison covers the
// number and order of forms and parameters, their names, defaults, limits and whole-number marks.
// The sides of a cylinder come out as "sides 24w 3..128". Numbers go through the stream's default
// format, which keeps six significant digits: 20.0 prints as 20, and a finer difference would not
// show.
std::string describe(const BlockKind& kind) {
  std::ostringstream out;
  for (std::size_t f = 0; f < kind.forms.size(); ++f) {
    // The separator goes before each form but the first, so none trails at the end; the parameters
    // below do the same.
    if (f > 0) out << " | ";
    const auto& parameters = kind.forms[f].parameters;
    for (std::size_t p = 0; p < parameters.size(); ++p) {
      const auto& parameter = parameters[p];
      if (p > 0) out << ", ";
      out << parameter.name << " " << parameter.defaultValue << (parameter.integer ? "w" : "") << " "
          << parameter.minimum << ".." << parameter.maximum;
    }
  }
  return out.str();
}

// Compares by position, so a kind that moves within the catalogue fails as surely as one that
// changes. A new kind, form or limit needs its row here at the same place.
TEST(BlockCatalogue, EveryKindFormAndParameterAsTabled) {
  // The fourth form of both the cuboid and the pyramid, which take the same parameters.
  const std::string cu4 = "length 20 1..200, width 20 1..200, height 40 1..200, topOffsetX 0 -100..100, topOffsetY 0 -100..100";
  const std::vector<KindRow> shapes = {
      {"cu", "mb_shape_cuboid", "Cuboid", "crop_square",
       "length 20 1..200 | length 20 1..200, height 60 1..200 | length 20 1..200, width 20 1..200, height 60 1..200 | " +
           cu4},
      {"py", "mb_shape_pyramid", "Pyramid", "change_history",
       "length 20 1..200 | length 20 1..200, height 10 1..200 | length 20 1..200, width 20 1..200, height 10 1..200 | " +
           cu4},
      {"pf", "mb_shape_pyramidal_frustum", "Pyramidal frustum", "filter_none",
       "length 24 1..200 | length 24 1..200, height 30 1..200 | bottomLength 30 1..200, topLength 16 1..200, height 30 "
       "1..200 | bottomLength 30 1..200, bottomWidth 30 1..200, topLength 16 1..200, topWidth 16 1..200, height 30 "
       "1..200 | bottomLength 30 1..200, bottomWidth 30 1..200, topLength 16 1..200, topWidth 16 1..200, height 30 "
       "1..200, topOffsetX 0 -100..100, topOffsetY 0 -100..100"},
      {"cy", "mb_shape_cylinder", "Cylinder", "radio_button_off",
       "radius 10 1..100, height 40 1..200 | radius 10 1..100, height 40 1..200, sides 24w 3..128 | radiusX 12 1..100, "
       "radiusY 8 1..100, height 40 1..200, sides 24w 3..128"},
      {"co", "mb_shape_cone", "Cone", "navigation",
       "radius 12 1..100, height 30 1..200 | radius 12 1..100, height 30 1..200, sides 24w 3..128 | radiusX 12 1..100, "
       "radiusY 8 1..100, height 30 1..200, sides 24w 3..128"},
      {"cf", "mb_shape_conical_frustum", "Conical frustum", "blur_circular",
       "bottomRadius 14 1..100, topRadius 8 1..100, height 30 1..200 | bottomRadius 14 1..100, topRadius 8 1..100, "
       "height 30 1..200, sides 24w 3..128 | bottomRadiusX 14 1..100, bottomRadiusY 10 1..100, topRadiusX 8 1..100, "
       "topRadiusY 6 1..100, height 30 1..200 | bottomRadiusX 14 1..100, bottomRadiusY 10 1..100, topRadiusX 8 "
       "1..100, topRadiusY 6 1..100, height 30 1..200, sides 24w 3..128"},
      {"ocy", "mb_shape_oblique_cylinder", "Oblique cylinder", "call_made",
       "radius 10 1..100, topOffset 8 -100..100, height 40 1..200 | radius 10 1..100, topOffsetX 8 -100..100, "
       "topOffsetY 0 -100..100, height 40 1..200 | radiusX 12 1..100, radiusY 8 1..100, topOffsetX 8 -100..100, "
       "topOffsetY 0 -100..100, height 40 1..200, sides 24w 3..128"},
      {"oco", "mb_shape_oblique_cone", "Oblique cone", "north_east",
       "radius 12 1..100, topOffset 8 -100..100, height 30 1..200 | radius 12 1..100, topOffset 8 -100..100, height 30 "
       "1..200, sides 24w 3..128 | radiusX 12 1..100, radiusY 8 1..100, topOffsetX 8 -100..100, topOffsetY 0 "
       "-100..100, height 30 1..200, sides 24w 3..128"},
      {"ocf", "mb_shape_oblique_frustum", "Oblique frustum", "trending_up",
       "bottomRadius 14 1..100, topRadius 8 1..100, topOffset 8 -100..100, height 30 1..200 | bottomRadius 14 1..100, "
       "topRadius 8 1..100, topOffsetX 8 -100..100, topOffsetY 0 -100..100, height 30 1..200"},
      {"sp", "mb_shape_sphere", "Sphere", "circle",
       "radius 14 1..100 | radius 14 1..100, radiusZ 18 1..100 | radiusX 14 1..100, radiusY 14 1..100, radiusZ 18 "
       "1..100 | radiusX 14 1..100, radiusY 14 1..100, radiusZ 18 1..100, sides 24w 3..64"},
      {"do", "text_dome", "Dome", "architecture",
       "radius 14 1..100 | radius 14 1..100, radiusZ 10 1..100 | radiusX 14 1..100, radiusY 14 1..100, radiusZ 10 "
       "1..100 | radiusX 14 1..100, radiusY 14 1..100, radiusZ 10 1..100, sides 24w 3..64"},
      {"to", "mb_shape_torus", "Torus", "trip_origin",
       "ringRadius 24 1..120, pipeRadius 5 1..60 | ringRadius 24 1..120, pipeRadius 5 1..60, sides 24w 3..64"},
      {"ar", "mb_shape_arch", "Arch", "account_balance",
       "archRadius 24 1..120, pipeRadius 5 1..60 | archRadius 24 1..120, pipeRadius 5 1..60, sides 24w 3..64"},
      {"cco", "mb_shape_curved_cone", "Curved cone", "terrain",
       "radius 12 1..100, height 30 1..200 | radius 12 1..100, height 30 1..200, sides 24w 3..128"},
      {"ccf", "mb_shape_curved_frustum", "Curved frustum", "waves",
       "bottomRadius 14 1..100, topRadius 8 1..100, height 30 1..200 | bottomRadius 14 1..100, topRadius 8 1..100, "
       "height 30 1..200, sides 24w 3..128"},
      {"pgd", "text_pagoda", "Pagoda", "temple_buddhist",
       "levels 3w 1..12, baseRadius 24 1..120, height 60 1..240 | levels 3w 1..12, baseRadius 24 1..120, height 60 "
       "1..240, tipHeight 12 0..80 | levels 3w 1..12, baseRadius 24 1..120, topRadius 8 1..120, height 60 1..240, "
       "tipHeight 12 0..80, sides 16w 3..128"},
  };
  // Each transform has a single form. The moves along one axis start at 20, so that they have a
  // visible effect, while the move along all three starts at 0.
  const std::vector<KindRow> transforms = {
      {"m", "mb_shape_move_xyz", "Move XYZ", "open_with", "x 0 -200..200, y 0 -200..200, z 0 -200..200"},
      {"mx", "mb_shape_move_x", "Move X", "swap_horiz", "x 20 -200..200"},
      {"my", "mb_shape_move_y", "Move Y", "swap_vert", "y 20 -200..200"},
      {"mz", "mb_shape_move_z", "Move Z", "height", "z 20 -200..200"},
      {"r", "mb_shape_rotate_z", "Rotate Z", "rotate_right", "degree 45 -360..360"},
      {"rx", "mb_shape_rotate_x", "Rotate X", "rotate_90_degrees_ccw", "degree 45 -360..360"},
      {"ry", "mb_shape_rotate_y", "Rotate Y", "screen_rotation_alt", "degree 45 -360..360"},
  };
  // Runs both tables through the same checks; the address in rows also tells the loop which of the
  // two it is in.
  for (const auto& [catalogue, rows] :
       {std::pair{blockShapeCatalogue(), &shapes}, std::pair{blockTransformCatalogue(), &transforms}}) {
    // Stops the test on a different length, because catalogue[i] below is indexed by the row
    // number.
    ASSERT_EQ(catalogue.size(), rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i) {
      const auto& row = (*rows)[i];
      // Adds the command to each failure in this round, which would otherwise not say which row it
      // belongs to.
      SCOPED_TRACE(row.command);
      EXPECT_EQ(catalogue[i].command, row.command);
      EXPECT_EQ(catalogue[i].nameKey, row.nameKey);
      EXPECT_EQ(catalogue[i].label, row.label);
      EXPECT_EQ(catalogue[i].icon, row.icon);
      EXPECT_EQ(describe(catalogue[i]), row.forms);
      // Holds for the rows of the transform table and must be false for the shapes, so both
      // answers are tested.
      EXPECT_EQ(isTransformKind(catalogue[i]), rows == &transforms);
      // Compares addresses, not contents: the lookup has to return the catalogue's own entry. It
      // also proves the commands unique, since two rows with one command could not both be the
      // entry found.
      EXPECT_EQ(findBlockKind(row.command), &catalogue[i]);
    }
  }
}

TEST(BlockCatalogue, FindingKindsIsCaseSensitive) {
  EXPECT_NE(findBlockKind("cu"), nullptr);
  // Covers other case, a trailing space, the empty word, a longer word that starts with a command,
  // and keywords of the language that are no block. A lookup that trimmed, folded case or matched
  // prefixes would fail here.
  for (const char* word : {"CU", "Cu", "cu ", "", "cube", "newmtl", "v", "unit"}) {
    EXPECT_EQ(findBlockKind(word), nullptr) << word;
  }
}

TEST(BlockCatalogue, TheKeywordsAreTheCommandWordsOfTheLanguage) {
  const std::vector<std::string_view> expected = {
      "unit", "cu", "py",     "pf", "cy", "co", "cf", "ocy", "oco", "ocf", "sp", "do", "to",     "ar",
      "cco",  "ccf", "pgd",   "m",  "mx", "my", "mz", "r",   "rx",  "ry",  "newmtl", "Kd", "Ks", "Ns",
      "Ni",   "d",  "Tr",     "color", "usemtl", "v", "f", "kml_linestring", "kml_polygon", "kml_line", "kml_circle"};
  const auto words = modelScriptKeywords();
  // Checks the order as well as the words, so a new keyword has to be added to the list above at
  // the same place.
  EXPECT_EQ(std::vector<std::string_view>(words.begin(), words.end()), expected);
  // The 39 are unit, 16 shapes, 7 transforms and 15 words for materials, colours, mesh lines and
  // kml.
  ASSERT_EQ(words.size(), 39u);
  // Every catalogue word is a keyword; some keywords are no block.
  for (const auto catalogue : {blockShapeCatalogue(), blockTransformCatalogue()}) {
    for (const BlockKind& kind : catalogue) EXPECT_TRUE(isModelScriptKeyword(kind.command)) << kind.command;
  }
  // The reverse does not hold: these are keywords for which the block lookup finds nothing.
  for (const char* word : {"unit", "v", "newmtl"}) {
    EXPECT_TRUE(isModelScriptKeyword(word));
    EXPECT_EQ(findBlockKind(word), nullptr);
  }
  EXPECT_TRUE(isModelScriptKeyword("Kd"));
  // The match is exact for keywords too: Kd is one and kd is not, and units is not accepted for
  // its beginning.
  for (const char* word : {"kd", "CU", "#", "units", "", "OR"}) EXPECT_FALSE(isModelScriptKeyword(word)) << word;
}

// Checks bounds that code using the catalogue may lean on: a shape offers two to five forms, a
// transform exactly one, and no shape form has more than seven parameters.
TEST(BlockCatalogue, FormCountsAndLimitsHoldOverTheWholeCatalogue) {
  std::size_t largest = 0;
  for (const BlockKind& kind : blockShapeCatalogue()) {
    EXPECT_GE(kind.forms.size(), 2u) << kind.command;
    EXPECT_LE(kind.forms.size(), 5u) << kind.command;
    for (const BlockForm& form : kind.forms) largest = std::max(largest, form.parameters.size());
  }
  for (const BlockKind& kind : blockTransformCatalogue()) EXPECT_EQ(kind.forms.size(), 1u) << kind.command;
  EXPECT_EQ(largest, 7u);
  // The last form of pf reaches the maximum: two lengths and two widths, the height and two
  // offsets.
  EXPECT_EQ(findBlockKind("pf")->forms.back().parameters.size(), 7u);
  // Defaults lie inside the limits; only the tip height may be 0.
  for (const auto catalogue : {blockShapeCatalogue(), blockTransformCatalogue()}) {
    for (const BlockKind& kind : catalogue) {
      for (const BlockForm& form : kind.forms) {
        for (const BlockParameter& parameter : form.parameters) {
          EXPECT_GE(parameter.defaultValue, parameter.minimum) << kind.command << " " << parameter.name;
          EXPECT_LE(parameter.defaultValue, parameter.maximum) << kind.command << " " << parameter.name;
          // Offsets, moves and angles have negative minimums and the other parameters start at 1
          // or more, so a minimum of exactly 0 singles out the tip height.
          if (parameter.minimum == 0) {
            EXPECT_EQ(parameter.name, "tipHeight") << kind.command;
          }
        }
      }
    }
  }
}

TEST(BlockCatalogue, UnitConversionAndRounding) {
  struct Case {
    // The value in feet before rounding, and the result expected.
    double value, feet;
  };
  // The step is 1 below 20, 5 from 20, 10 from 100 (both sides of each
  // limit), halves away from zero.
  const std::vector<Case> rounding = {{19.4, 19}, {19.5, 20}, {20, 20}, {22.4, 20}, {22.5, 25}, {97.5, 100},
                                      {99, 100},  {100, 100}, {104, 100}, {105, 110}, {-2.5, -3}, {-22.5, -25},
                                      {-105, -110}, {0.4, 0}};
  // The step follows from the size before rounding, without regard to sign. 97.5 is below 100 and
  // takes step 5: 19.5 steps round to 20, giving 100. 105 takes step 10: 10.5 steps round to 11,
  // giving 110. -22.5 is -4.5 steps of 5, which goes to -5 and gives -25.
  for (const auto& c : rounding) EXPECT_EQ(roundBuilderValue(ModelBuilderUnit::foot, c.value), c.feet) << c.value;
  // Metres pass through unrounded.
  EXPECT_EQ(roundBuilderValue(ModelBuilderUnit::metre, 22.37), 22.37);

  // These refer to entries in the catalogue itself, picked by position; the table in the first
  // test shows what stands where. Changing the order of forms or parameters there would make the
  // names here refer to the wrong ones.
  const auto& cuboid = findBlockKind("cu")->forms[0].parameters[0];
  const auto& cylinder = findBlockKind("cy")->forms[1].parameters;
  const auto& move = findBlockKind("mx")->forms[0].parameters[0];
  const auto& rotate = findBlockKind("r")->forms[0].parameters[0];
  const auto& offset = findBlockKind("cu")->forms[3].parameters[3];
  const auto& tip = findBlockKind("pgd")->forms[1].parameters[3];
  const auto& levels = findBlockKind("pgd")->forms[0].parameters[0];
  constexpr auto metre = ModelBuilderUnit::metre;
  constexpr auto foot = ModelBuilderUnit::foot;
  // 20 m is 65 ft, 60 m 200 ft, 10 m 35 ft, 1 m 3 ft.
  EXPECT_EQ(defaultParameterValue(cuboid, foot), 65);
  EXPECT_EQ(defaultParameterValue(cuboid, metre), 20);
  EXPECT_EQ(defaultParameterValue(move, foot), 65);
  // 10 m is 32.8 ft, which is 6.56 steps of 5 and rounds to 35.
  EXPECT_EQ(defaultParameterValue(cylinder[0], foot), 35);
  // The limit is rounded like any other length, here upwards, so the largest value in feet lies
  // slightly above 200 m.
  EXPECT_EQ(parameterMaximum(cuboid, foot), 660);  // 656.2 ft
  EXPECT_EQ(parameterMaximum(cuboid, metre), 200);
  // Degrees are no length and keep their number in feet; so do the whole-number counts on the next
  // lines.
  EXPECT_EQ(defaultParameterValue(rotate, foot), 45);
  EXPECT_EQ(defaultParameterValue(cylinder[2], foot), 24);
  EXPECT_EQ(parameterMaximum(cylinder[2], foot), 128);
  EXPECT_EQ(parameterMaximum(rotate, foot), 360);
  EXPECT_EQ(parameterMinimum(rotate, metre), -360);
  EXPECT_EQ(parameterMinimum(cylinder[2], foot), 3);
  // A count keeps the minimum from the table, unlike the lengths below, whose tabled 1 is
  // replaced.
  EXPECT_EQ(parameterMinimum(levels, metre), 1);
  // Lengths go down to a centimetre; offsets keep their negative minimum and
  // the tip height its 0.
  EXPECT_EQ(parameterMinimum(cuboid, metre), 0.01);
  // This is 0.01 / 0.3048 without rounding; the foot step of 1 would turn it into 0 and allow a
  // block without extent.
  EXPECT_DOUBLE_EQ(parameterMinimum(cuboid, foot), 0.03280839895013123);
  EXPECT_EQ(parameterMinimum(offset, metre), -100);
  // -100 m is -328.08 ft; in steps of 10 that rounds to -33, so the limit is -330.
  EXPECT_EQ(parameterMinimum(offset, foot), -330);
  EXPECT_EQ(parameterMinimum(tip, metre), 0);
  // Zero is the same in both units and must not be raised to the centimetre that other lengths
  // get.
  EXPECT_EQ(parameterMinimum(tip, foot), 0);
  EXPECT_EQ(modelBuilderUnitCode(metre), "m");
  EXPECT_EQ(modelBuilderUnitCode(foot), "ft");
}

}  // namespace
}  // namespace orvane::user_data
