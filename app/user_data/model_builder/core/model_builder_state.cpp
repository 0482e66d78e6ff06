/*
 * Keeps the builder page's blocks and its raw text in step. Text enters through the constructor or
 * applySourceText, which parse it into steps and also keep the text itself when it cannot be
 * expressed as blocks. While such a text is kept, builderText and builderHighlightRange answer
 * from it and its source lines; otherwise they answer from the order of the steps. Ids come from
 * one counter that is not reset, so a selection may outlive its step and then matches nothing.
 */
#include "user_data/model_builder/core/model_builder_state.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace orvane::user_data {
namespace {

bool isBlankText(std::string_view text) {
  // std::isspace is undefined for a negative char, which bytes of UTF-8 text can be, hence the
  // cast. Empty text counts as blank.
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

double roundedCount(const BlockParameter& parameter, ModelBuilderUnit unit, double value) {
  return std::clamp(std::round(value), parameterMinimum(parameter, unit), parameterMaximum(parameter, unit));
}

}  // namespace

ModelBuilderState::ModelBuilderState(std::string_view initialText, ModelBuilderUnit unit) : unit_(unit) {
  if (isBlankText(initialText)) return;
  steps_ = parseBuilderSteps(initialText, [this] { return nextId(); }, unit_);
  if (!isBlockConvertible(initialText)) sourceOverride_ = std::string(initialText);
}

std::string ModelBuilderState::builderText() const {
  if (sourceOverride_) return *sourceOverride_;
  return builderTextFromSteps(steps_, unit_);
}

BuilderStep* ModelBuilderState::findStep(int stepId) {
  // The pointer handed out goes into the vector, so adding, removing, moving or re-parsing steps
  // can leave it dangling.
  const auto it = std::find_if(steps_.begin(), steps_.end(), [&](const BuilderStep& s) { return s.id == stepId; });
  return it == steps_.end() ? nullptr : &*it;
}

BuilderStep* ModelBuilderState::selectedBuilderStep() { return selectedId_ ? findStep(*selectedId_) : nullptr; }

std::optional<LineRange> ModelBuilderState::builderHighlightRange() const {
  if (!selectedId_) return std::nullopt;
  const auto it = std::find_if(steps_.begin(), steps_.end(), [&](const BuilderStep& s) { return s.id == *selectedId_; });
  if (it == steps_.end()) return std::nullopt;
  std::optional<int> line;
  if (!sourceOverride_) {
    line = static_cast<int>(it - steps_.begin()) + 1;  // line 0 is the units header
  } else {
    line = it->sourceLine;
  }
  if (!line) return std::nullopt;
  if (isTransformKind(*it->kind)) return LineRange{*line + 1, kTextEndLine};
  return LineRange{*line, *line};
}

void ModelBuilderState::addBuilderStep(const BlockKind& kind) {
  BuilderStep step;
  step.id = nextId();
  // The step keeps a pointer to the kind, so the kind must outlive it, and its list of forms must
  // not be empty.
  step.kind = &kind;
  step.unit = unit_;
  step.formIndex = 0;
  for (const BlockParameter& parameter : kind.forms.front().parameters) {
    step.values.push_back(defaultParameterValue(parameter, unit_));
  }
  steps_.push_back(std::move(step));
}

void ModelBuilderState::toggleStepSelection(int stepId) {
  if (selectedId_ == stepId) {
    selectedId_.reset();
  } else {
    selectedId_ = stepId;
  }
}

void ModelBuilderState::reorderBuilderStep(std::size_t oldIndex, std::size_t newIndex) {
  if (oldIndex >= steps_.size()) return;
  BuilderStep moved = std::move(steps_[oldIndex]);
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(oldIndex));
  // The erase has shifted later steps down by one. Moving A in A B C D from 0 to 3 leaves B C D
  // and inserts at 2, giving B C A D. A target past the end appends.
  const std::size_t at = std::min(oldIndex < newIndex ? newIndex - 1 : newIndex, steps_.size());
  steps_.insert(steps_.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
}

void ModelBuilderState::removeStep(int stepId) {
  std::erase_if(steps_, [&](const BuilderStep& step) { return step.id == stepId; });
}

void ModelBuilderState::applySourceText(std::string_view text) {
  steps_ = parseBuilderSteps(text, [this] { return nextId(); }, unit_);
  if (!isBlankText(text) && !isBlockConvertible(text)) {
    sourceOverride_ = std::string(text);
  } else {
    sourceOverride_.reset();
  }
}

bool changeStepValue(BuilderStep& step, std::size_t index, double value) {
  const auto& parameters = step.form().parameters;
  if (index >= parameters.size() || index >= step.values.size()) return false;
  // Rounding comes before the comparison, so 2.4 typed over a count of 2 reports no change.
  if (parameters[index].integer) value = roundedCount(parameters[index], step.unit, value);
  if (value == step.values[index]) return false;
  step.values[index] = value;
  return true;
}

void changeStepForm(BuilderStep& step, int formIndex) {
  if (formIndex < 0 || static_cast<std::size_t>(formIndex) >= step.kind->forms.size()) return;
  // The old values are copied first because the list is cleared and refilled to match the new
  // form, matched by position and not by parameter name.
  const std::vector<double> old = step.values;
  step.formIndex = formIndex;
  step.values.clear();
  const auto& parameters = step.form().parameters;
  for (std::size_t j = 0; j < parameters.size(); ++j) {
    if (j < old.size()) {
      step.values.push_back(parameters[j].integer ? roundedCount(parameters[j], step.unit, old[j]) : old[j]);
    } else {
      step.values.push_back(defaultParameterValue(parameters[j], step.unit));
    }
  }
}

}  // namespace orvane::user_data
