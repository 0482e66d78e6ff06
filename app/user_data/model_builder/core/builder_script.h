#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/model_builder/core/block_catalogue.h"

namespace orvane::user_data {

// One block of a builder page: a catalogue kind (never null) in one of its
// forms, with one value per parameter of that form (lengths in the step's
// unit). The source line is the 0-based text line the step was read from;
// none for a step added by hand.
struct BuilderStep {
  int id = 0;
  const BlockKind* kind = nullptr;
  ModelBuilderUnit unit = ModelBuilderUnit::metre;
  int formIndex = 0;
  std::vector<double> values;
  std::optional<int> sourceLine;

  const BlockForm& form() const { return kind->forms.at(static_cast<std::size_t>(formIndex)); }
};

// Millimetres per unit named by a units line: a "# file units = <word>"
// header, or a line whose first token is exactly "unit" or "units" followed
// by a unit word (an unknown word reads as metres); none for any other line.
// `tokens` are the line's blank-separated tokens.
std::optional<double> readModelUnitLine(std::string_view line, std::span<const std::string_view> tokens);

// Reads any model text into steps, line by line: units lines change the
// factor of the lines after them (metres until one comes), comments and
// unknown commands are skipped, tokens that are no number are dropped, the
// form is the one that takes the count of numbers (else the largest that
// takes fewer, else the first), lengths are converted into the page unit,
// counts and angles kept as written, and missing values take the defaults.
// `nextId` hands out the steps' ids.
std::vector<BuilderStep> parseBuilderSteps(std::string_view text, const std::function<int()>& nextId,
                                           ModelBuilderUnit unit);

// Whether every non-empty line is a units line or a known command, so the
// text can be edited as blocks without losing anything.
bool isBlockConvertible(std::string_view text);

// Whether a line of the text, leading blanks skipped, is map geometry (it
// starts with "kml_").
bool hasMapGeometryLine(std::string_view text);

// A number as the builder writes it: whole numbers without a point, else 3
// decimals from 1 on and 6 below, trailing zeros and point removed.
std::string formatModelNumber(double value);

// The command word and the step's values, blank-separated ("cu 20 20 40").
std::string formatStepLine(const BuilderStep& step);

// "# file units = <code>" and the steps' lines, joined by "\n" without a
// final newline; the empty text for no steps.
std::string builderTextFromSteps(std::span<const BuilderStep> steps, ModelBuilderUnit unit);

}  // namespace orvane::user_data
