#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// The model builder's length unit; its code is what the builder writes into
// its units line.
enum class ModelBuilderUnit { metre, foot };

// "m" or "ft".
std::string_view modelBuilderUnitCode(ModelBuilderUnit unit);

// One parameter of a block form. Defaults, minima and maxima of lengths are
// in metres; the parameter named "degree" is an angle in degrees; integer
// parameters are counts. A length parameter is one that is neither.
struct BlockParameter {
  std::string name;
  double defaultValue = 0;
  bool integer = false;
  double minimum = 0;
  double maximum = 0;
};

// Whether the parameter is an angle in degrees.
bool isDegreeParameter(const BlockParameter& parameter);
// Whether the parameter is a length (neither a count nor an angle).
bool isLengthParameter(const BlockParameter& parameter);

// The parameters of one way of writing a command; a command line with that
// many numbers uses that form.
struct BlockForm {
  std::vector<BlockParameter> parameters;
};

// One command of the builder: its word, the message key of its name, the
// English name (shown when the key has no message), Material icon name and
// forms (at least one; a new step takes the first).
struct BlockKind {
  std::string command;
  std::string nameKey;
  std::string label;
  std::string icon;
  std::vector<BlockForm> forms;
};

// The 16 shapes and the 7 moves and rotations, in catalogue order.
std::span<const BlockKind> blockShapeCatalogue();
std::span<const BlockKind> blockTransformCatalogue();

// Whether the kind is one of blockTransformCatalogue.
bool isTransformKind(const BlockKind& kind);

// The first kind of the shapes, then of the transforms, whose command word
// equals `word` exactly (case-sensitive), or null.
const BlockKind* findBlockKind(std::string_view word);

// The command words of the model script language the syntax view shows as
// code: "unit", the shape and transform words, the material words, "v",
// "f" and the four map-geometry words; compared case-sensitively.
std::span<const std::string_view> modelScriptKeywords();
bool isModelScriptKeyword(std::string_view word);

// Rounds a value converted to the unit: unchanged in metres; in feet to steps
// of 10 from 100 on, 5 from 20 on, else 1, halves away from zero.
double roundBuilderValue(ModelBuilderUnit unit, double value);

// The parameter's default, maximum and minimum in the unit: counts and angles
// as they are, lengths converted from metres and rounded (roundBuilderValue).
// A length's minimum is the smaller of that and one centimetre in the unit.
double defaultParameterValue(const BlockParameter& parameter, ModelBuilderUnit unit);
double parameterMaximum(const BlockParameter& parameter, ModelBuilderUnit unit);
double parameterMinimum(const BlockParameter& parameter, ModelBuilderUnit unit);

}  // namespace orvane::user_data
