#include "aerospace/satellites/core/custom_tle_validation.h"

#include <stdexcept>

#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {

TleEditorVerdict validateTleEditorText(std::string_view text, bool editing) {
  TleEditorVerdict verdict;
  try {
    verdict.sets = parseThreeLineTleBlocks(text);
  } catch (const TleFormatError&) {
    verdict.errorKey = "satellite_custom_tle_invalid";
    return verdict;
  } catch (const std::out_of_range&) {
    // A line too short for one of its columns.
    verdict.errorKey = "satellite_custom_tle_invalid";
    return verdict;
  } catch (const std::invalid_argument&) {
    verdict.errorKey = "satellite_custom_tle_invalid";
    return verdict;
  }
  if (editing && verdict.sets.size() > 1) {
    verdict.sets.clear();
    verdict.errorKey = "satellite_custom_tle_edit_one";
  }
  return verdict;
}

std::string threeLineText(const TleRecord& record) { return record.name + "\n" + record.line1 + "\n" + record.line2; }

}  // namespace orvane::aerospace
