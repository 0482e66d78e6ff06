#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/model_builder/core/builder_script.h"
#include "user_data/model_builder/core/model_preview_rules.h"

namespace orvane::user_data {

// What the model builder page edits: the stacked steps, the counter that
// hands out their ids, the page's unit, the raw text that replaces the
// written steps in source mode, and the selected step. The page rebuilds
// after each change; this holds the rules.
class ModelBuilderState {
 public:
  // A page opened on `initialText`: its steps read, and, when the text
  // cannot be edited as blocks, the text kept as the source override.
  ModelBuilderState(std::string_view initialText, ModelBuilderUnit unit);

  const std::vector<BuilderStep>& steps() const { return steps_; }
  ModelBuilderUnit unit() const { return unit_; }
  const std::optional<std::string>& sourceOverride() const { return sourceOverride_; }
  std::optional<int> selectedId() const { return selectedId_; }

  // The source override when set, else the text written from the steps.
  std::string builderText() const;
  // The step with the id, for the step sheet to edit in place, or null.
  BuilderStep* findStep(int stepId);
  // The step whose id is selected, or null (also after it was deleted).
  BuilderStep* selectedBuilderStep();
  // The lines the selected step made: its line (index + 1 below the units
  // header, or its source line in source mode); a transform reaches from the
  // line after it to the end (kTextEndLine). None without a selection or a
  // line.
  std::optional<LineRange> builderHighlightRange() const;

  // Appends a step of the kind in its first form with the default values.
  void addBuilderStep(const BlockKind& kind);
  void toggleStepSelection(int stepId);
  void selectStep(int stepId) { selectedId_ = stepId; }
  void clearStepSelection() { selectedId_.reset(); }
  // Moves the step at `oldIndex` before the step that stood at `newIndex`
  // (a list's drop position: one less when moving down).
  void reorderBuilderStep(std::size_t oldIndex, std::size_t newIndex);
  // Removes every step with the id.
  void removeStep(int stepId);
  // Replaces the steps by those of an edited text; the text becomes the
  // source override unless it is blank or convertible to blocks.
  void applySourceText(std::string_view text);
  // Leaves source mode keeping the steps read from the text.
  void convertToBlocks() { sourceOverride_.reset(); }

 private:
  int nextId() { return nextId_++; }

  std::vector<BuilderStep> steps_;
  int nextId_ = 0;
  ModelBuilderUnit unit_;
  std::optional<std::string> sourceOverride_;
  std::optional<int> selectedId_;
};

// Sets the step's i-th value: a count rounded (halves away from zero) and
// kept within its minimum and maximum, anything else as given. False when
// the value did not change (or there is no i-th parameter).
bool changeStepValue(BuilderStep& step, std::size_t index, double value);

// Switches the step to another form of its kind, keeping the values it had
// position by position (counts rounded into their new bounds) and giving new
// positions their defaults.
void changeStepForm(BuilderStep& step, int formIndex);

}  // namespace orvane::user_data
