/*
 * Holds the catalogue of shapes and transforms the model builder offers, with the ranges and
 * defaults of their parameters, and converts those numbers to the chosen unit. Lengths are stored
 * in metres; the three parameter value functions convert and round them for feet, while whole
 * numbers and degrees pass unchanged. Both catalogues are built once and never altered, so
 * pointers to their kinds stay valid, and telling a transform from a shape depends on that.
 */
#include "user_data/model_builder/core/block_catalogue.h"

#include <algorithm>
#include <cmath>

namespace orvane::user_data {
namespace {

constexpr double kFootMetres = 0.3048;

// Makes a parameter that is converted with the unit; whole() sets the integer flag instead, which
// keeps a number such as a side count the same in feet.
BlockParameter length(std::string name, double value, double minimum, double maximum) {
  return {std::move(name), value, false, minimum, maximum};
}
BlockParameter whole(std::string name, double value, double minimum, double maximum) {
  return {std::move(name), value, true, minimum, maximum};
}

// The parameters shared by many forms, with their catalogue ranges.
BlockParameter side(std::string name, double value) { return length(std::move(name), value, 1, 200); }
BlockParameter radius(std::string name, double value) { return length(std::move(name), value, 1, 100); }
// Offsets may be negative, unlike sides and radii, so a top can lean either way.
BlockParameter offset(std::string name, double value) { return length(std::move(name), value, -100, 100); }
// Starts at 24 with a least value of 3, the fewest corners a polygon can have; only the maximum
// differs between shapes.
BlockParameter sides(double maximum) { return whole("sides", 24, 3, maximum); }

// Each entry gives the command word, message key, fallback label, icon name and forms. The forms
// of one kind share its command word and differ in their parameters, mostly from few to many. A
// new parameter name also needs a key in the label table of block_names.cpp, or its bare name is
// shown.
std::vector<BlockKind> makeShapes() {
  using F = BlockForm;
  return {
      {"cu", "mb_shape_cuboid", "Cuboid", "crop_square",
       {F{{side("length", 20)}}, F{{side("length", 20), side("height", 60)}},
        F{{side("length", 20), side("width", 20), side("height", 60)}},
        F{{side("length", 20), side("width", 20), side("height", 40), offset("topOffsetX", 0),
           offset("topOffsetY", 0)}}}},
      {"py", "mb_shape_pyramid", "Pyramid", "change_history",
       {F{{side("length", 20)}}, F{{side("length", 20), side("height", 10)}},
        F{{side("length", 20), side("width", 20), side("height", 10)}},
        F{{side("length", 20), side("width", 20), side("height", 40), offset("topOffsetX", 0),
           offset("topOffsetY", 0)}}}},
      {"pf", "mb_shape_pyramidal_frustum", "Pyramidal frustum", "filter_none",
       {F{{side("length", 24)}}, F{{side("length", 24), side("height", 30)}},
        F{{side("bottomLength", 30), side("topLength", 16), side("height", 30)}},
        F{{side("bottomLength", 30), side("bottomWidth", 30), side("topLength", 16), side("topWidth", 16),
           side("height", 30)}},
        F{{side("bottomLength", 30), side("bottomWidth", 30), side("topLength", 16), side("topWidth", 16),
           side("height", 30), offset("topOffsetX", 0), offset("topOffsetY", 0)}}}},
      {"cy", "mb_shape_cylinder", "Cylinder", "radio_button_off",
       {F{{radius("radius", 10), side("height", 40)}}, F{{radius("radius", 10), side("height", 40), sides(128)}},
        F{{radius("radiusX", 12), radius("radiusY", 8), side("height", 40), sides(128)}}}},
      {"co", "mb_shape_cone", "Cone", "navigation",
       {F{{radius("radius", 12), side("height", 30)}}, F{{radius("radius", 12), side("height", 30), sides(128)}},
        F{{radius("radiusX", 12), radius("radiusY", 8), side("height", 30), sides(128)}}}},
      {"cf", "mb_shape_conical_frustum", "Conical frustum", "blur_circular",
       {F{{radius("bottomRadius", 14), radius("topRadius", 8), side("height", 30)}},
        F{{radius("bottomRadius", 14), radius("topRadius", 8), side("height", 30), sides(128)}},
        F{{radius("bottomRadiusX", 14), radius("bottomRadiusY", 10), radius("topRadiusX", 8), radius("topRadiusY", 6),
           side("height", 30)}},
        F{{radius("bottomRadiusX", 14), radius("bottomRadiusY", 10), radius("topRadiusX", 8), radius("topRadiusY", 6),
           side("height", 30), sides(128)}}}},
      {"ocy", "mb_shape_oblique_cylinder", "Oblique cylinder", "call_made",
       {F{{radius("radius", 10), offset("topOffset", 8), side("height", 40)}},
        F{{radius("radius", 10), offset("topOffsetX", 8), offset("topOffsetY", 0), side("height", 40)}},
        F{{radius("radiusX", 12), radius("radiusY", 8), offset("topOffsetX", 8), offset("topOffsetY", 0),
           side("height", 40), sides(128)}}}},
      {"oco", "mb_shape_oblique_cone", "Oblique cone", "north_east",
       {F{{radius("radius", 12), offset("topOffset", 8), side("height", 30)}},
        F{{radius("radius", 12), offset("topOffset", 8), side("height", 30), sides(128)}},
        F{{radius("radiusX", 12), radius("radiusY", 8), offset("topOffsetX", 8), offset("topOffsetY", 0),
           side("height", 30), sides(128)}}}},
      {"ocf", "mb_shape_oblique_frustum", "Oblique frustum", "trending_up",
       {F{{radius("bottomRadius", 14), radius("topRadius", 8), offset("topOffset", 8), side("height", 30)}},
        F{{radius("bottomRadius", 14), radius("topRadius", 8), offset("topOffsetX", 8), offset("topOffsetY", 0),
           side("height", 30)}}}},
      {"sp", "mb_shape_sphere", "Sphere", "circle",
       {F{{radius("radius", 14)}}, F{{radius("radius", 14), radius("radiusZ", 18)}},
        F{{radius("radiusX", 14), radius("radiusY", 14), radius("radiusZ", 18)}},
        F{{radius("radiusX", 14), radius("radiusY", 14), radius("radiusZ", 18), sides(64)}}}},
      {"do", "text_dome", "Dome", "architecture",
       {F{{radius("radius", 14)}}, F{{radius("radius", 14), radius("radiusZ", 10)}},
        F{{radius("radiusX", 14), radius("radiusY", 14), radius("radiusZ", 10)}},
        F{{radius("radiusX", 14), radius("radiusY", 14), radius("radiusZ", 10), sides(64)}}}},
      {"to", "mb_shape_torus", "Torus", "trip_origin",
       {F{{length("ringRadius", 24, 1, 120), length("pipeRadius", 5, 1, 60)}},
        F{{length("ringRadius", 24, 1, 120), length("pipeRadius", 5, 1, 60), sides(64)}}}},
      {"ar", "mb_shape_arch", "Arch", "account_balance",
       {F{{length("archRadius", 24, 1, 120), length("pipeRadius", 5, 1, 60)}},
        F{{length("archRadius", 24, 1, 120), length("pipeRadius", 5, 1, 60), sides(64)}}}},
      {"cco", "mb_shape_curved_cone", "Curved cone", "terrain",
       {F{{radius("radius", 12), side("height", 30)}}, F{{radius("radius", 12), side("height", 30), sides(128)}}}},
      {"ccf", "mb_shape_curved_frustum", "Curved frustum", "waves",
       {F{{radius("bottomRadius", 14), radius("topRadius", 8), side("height", 30)}},
        F{{radius("bottomRadius", 14), radius("topRadius", 8), side("height", 30), sides(128)}}}},
      {"pgd", "text_pagoda", "Pagoda", "temple_buddhist",
       {F{{whole("levels", 3, 1, 12), length("baseRadius", 24, 1, 120), length("height", 60, 1, 240)}},
        F{{whole("levels", 3, 1, 12), length("baseRadius", 24, 1, 120), length("height", 60, 1, 240),
           length("tipHeight", 12, 0, 80)}},
        F{{whole("levels", 3, 1, 12), length("baseRadius", 24, 1, 120), length("topRadius", 8, 1, 120),
           length("height", 60, 1, 240), length("tipHeight", 12, 0, 80), whole("sides", 16, 3, 128)}}}},
  };
}

std::vector<BlockKind> makeTransforms() {
  // Moves go both ways along an axis, hence the range from -200 to 200 metres.
  const auto move = [](std::string name, double value) { return length(std::move(name), value, -200, 200); };
  // The name matters: isDegreeParameter() knows an angle by it, and that keeps 45 degrees from
  // being converted like a length.
  const BlockParameter degree{"degree", 45, false, -360, 360};
  return {
      {"m", "mb_shape_move_xyz", "Move XYZ", "open_with", {BlockForm{{move("x", 0), move("y", 0), move("z", 0)}}}},
      {"mx", "mb_shape_move_x", "Move X", "swap_horiz", {BlockForm{{move("x", 20)}}}},
      {"my", "mb_shape_move_y", "Move Y", "swap_vert", {BlockForm{{move("y", 20)}}}},
      {"mz", "mb_shape_move_z", "Move Z", "height", {BlockForm{{move("z", 20)}}}},
      {"r", "mb_shape_rotate_z", "Rotate Z", "rotate_right", {BlockForm{{degree}}}},
      {"rx", "mb_shape_rotate_x", "Rotate X", "rotate_90_degrees_ccw", {BlockForm{{degree}}}},
      {"ry", "mb_shape_rotate_y", "Rotate Y", "screen_rotation_alt", {BlockForm{{degree}}}},
  };
}

// A catalogue length (metres) in the unit.
double convertedLength(double metres, ModelBuilderUnit unit) {
  // Metres return untouched, so catalogue values are exact there; feet are rounded to steps a user
  // would type.
  if (unit == ModelBuilderUnit::metre) return metres;
  return roundBuilderValue(unit, metres / kFootMetres);
}

}  // namespace

std::string_view modelBuilderUnitCode(ModelBuilderUnit unit) { return unit == ModelBuilderUnit::foot ? "ft" : "m"; }

bool isDegreeParameter(const BlockParameter& parameter) { return parameter.name == "degree"; }
// Decides what is converted. A new parameter that is neither a whole number nor named "degree"
// counts as a length in metres.
bool isLengthParameter(const BlockParameter& parameter) {
  return !parameter.integer && !isDegreeParameter(parameter);
}

std::span<const BlockKind> blockShapeCatalogue() {
  // Built at the first call and kept for the whole run, so spans and kind pointers taken from it
  // do not go stale.
  static const std::vector<BlockKind> shapes = makeShapes();
  return shapes;
}

std::span<const BlockKind> blockTransformCatalogue() {
  static const std::vector<BlockKind> transforms = makeTransforms();
  return transforms;
}

// Tests by address, not by command word: the kind must be the catalogue's own element. A copy of a
// transform lies outside the array and gives false, so pass references from the catalogue or from
// findBlockKind().
bool isTransformKind(const BlockKind& kind) {
  const auto transforms = blockTransformCatalogue();
  return &kind >= transforms.data() && &kind < transforms.data() + transforms.size();
}

// Compares the exact word, case included, in shapes and then transforms. The pointer belongs to
// the catalogue and must not be deleted; an unknown word gives null, which callers must test.
const BlockKind* findBlockKind(std::string_view word) {
  for (const auto catalogue : {blockShapeCatalogue(), blockTransformCatalogue()}) {
    for (const BlockKind& kind : catalogue) {
      if (kind.command == word) return &kind;
    }
  }
  return nullptr;
}

std::span<const std::string_view> modelScriptKeywords() {
  // Lists the catalogue's command words beside the other script words. It is not derived from the
  // catalogues, so a new kind's word must be added here by hand. The array is static, which keeps
  // the returned span valid.
  static constexpr std::string_view kWords[] = {
      "unit", "cu",     "py", "pf", "cy", "co", "cf",    "ocy",   "oco",    "ocf",    "sp",     "do",   "to",
      "ar",   "cco",    "ccf", "pgd", "m", "mx", "my",   "mz",    "r",      "rx",     "ry",     "newmtl", "Kd",
      "Ks",   "Ns",     "Ni", "d",  "Tr", "color", "usemtl", "v", "f", "kml_linestring", "kml_polygon", "kml_line",
      "kml_circle"};
  return kWords;
}

bool isModelScriptKeyword(std::string_view word) {
  const auto words = modelScriptKeywords();
  return std::find(words.begin(), words.end(), word) != words.end();
}

double roundBuilderValue(ModelBuilderUnit unit, double value) {
  if (unit == ModelBuilderUnit::metre) return value;
  // The step follows the size without its sign, so -100 and 100 metres give -330 and 330 feet.
  // Below 20 the step is 1, from 20 it is 5, from 100 it is 10: 5 m is 16.4 ft and gives 16, 10 m
  // is 32.8 and gives 35, 40 m is 131.2 and gives 130.
  const double magnitude = std::abs(value);
  const double step = magnitude >= 100 ? 10 : magnitude >= 20 ? 5 : 1;
  return std::round(value / step) * step;  // std::round takes halves away from zero
}

// A tip height of 12 m starts at 40 ft (39.4 rounded to fives), while 24 sides stay 24.
double defaultParameterValue(const BlockParameter& parameter, ModelBuilderUnit unit) {
  if (!isLengthParameter(parameter)) return parameter.defaultValue;
  return convertedLength(parameter.defaultValue, unit);
}

// Rounding can move the limit to either side: 200 m is 656.2 ft and becomes 660, 120 m is 393.7 ft
// and becomes 390.
double parameterMaximum(const BlockParameter& parameter, ModelBuilderUnit unit) {
  if (!isLengthParameter(parameter)) return parameter.maximum;
  return convertedLength(parameter.maximum, unit);
}

double parameterMinimum(const BlockParameter& parameter, ModelBuilderUnit unit) {
  if (!isLengthParameter(parameter)) return parameter.minimum;
  // One centimetre in the unit, about 0.0328 ft. It is not rounded, since rounding to whole feet
  // would make it 0.
  const double centimetre = unit == ModelBuilderUnit::metre ? 0.01 : 0.01 / kFootMetres;
  // Lengths may go down to a centimetre although the catalogue says 1 m: a side gets 0.01 in
  // metres and 0.0328 instead of 3 in feet. Lower limits win, so a tip height keeps 0 and an
  // offset keeps -100 m, or -330 ft.
  return std::min(convertedLength(parameter.minimum, unit), centimetre);
}

}  // namespace orvane::user_data
