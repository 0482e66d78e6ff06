// Fuzzes the reading of model text into builder steps (parseBuilderSteps,
// isBlockConvertible) in both units, and writes the steps back: every step
// has a catalogue kind, one value per parameter of its form, and a source
// line inside the text; nothing may throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "user_data/model_builder/core/builder_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::user_data;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const bool convertible = isBlockConvertible(text);
  for (const auto unit : {ModelBuilderUnit::metre, ModelBuilderUnit::foot}) {
    int next = 0;
    const auto steps = parseBuilderSteps(text, [&] { return next++; }, unit);
    for (const auto& step : steps) {
      if (step.kind == nullptr || step.formIndex < 0 ||
          static_cast<std::size_t>(step.formIndex) >= step.kind->forms.size()) {
        orvane::fuzz::finding("a step without its kind or form");
      }
      if (step.values.size() != step.form().parameters.size()) orvane::fuzz::finding("values do not fit the form");
      if (!step.sourceLine || *step.sourceLine < 0 || static_cast<std::size_t>(*step.sourceLine) > size) {
        orvane::fuzz::finding("a source line outside the text");
      }
    }
    const std::string written = builderTextFromSteps(steps, unit);
    if (!isBlockConvertible(written)) orvane::fuzz::finding("written steps are not convertible");
    if (convertible && parseBuilderSteps(written, [] { return 0; }, unit).size() != steps.size()) {
      orvane::fuzz::finding("written steps read back as another count");
    }
  }
  return 0;
}
