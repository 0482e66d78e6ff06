// Fuzzes what exporting a plan reads from stored plan documents, which come
// from other devices and shared files: the summary of a shot (title, priority,
// plan time) and the document text built from a plan and its shots. Nothing
// throws; a priority stays in 0..3; the text is the raw data or JSON that
// reads back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/finding.h"
#include "base/json_parse.h"
#include "user_data/plans/core/plan_shot_document.h"
#include "user_data/plans/core/plan_summary.h"

namespace {

using orvane::fuzz::finding;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  orvane::user_data::UserDataItem item;
  item.sid = "fuzzshot";
  item.data = text;
  item.title = text.substr(0, 16);
  const std::vector<orvane::user_data::PlanSummary> summaries = orvane::user_data::planSummaries({item});
  if (summaries.size() != 1) finding("one item did not give one summary");
  const orvane::user_data::PlanSummary& summary = summaries.front();
  if (summary.priority < 0 || summary.priority > 3) finding("a priority outside 0..3");
  if (summary.title.empty()) finding("an empty title");

  const nlohmann::ordered_json document = orvane::base::parseJsonOrDiscarded<nlohmann::ordered_json>(text);
  const std::vector<orvane::user_data::SharedShotDocument> shots = {
      {document, summary.title, summary.priority}, {document, summary.title, 0}};
  const std::string exported = orvane::user_data::planDocumentText(document, shots, text);
  const bool isPlan = document.is_object() && !document.empty();
  if (!isPlan && exported != text) finding("a document that is no plan was not exported raw");
  if (isPlan && orvane::base::parseJsonOrDiscarded<nlohmann::ordered_json>(exported).is_discarded()) {
    finding("the exported text does not read back as JSON");
  }
  return 0;
}
