// Fuzzes the reader of external-file channel payloads: the host's payload
// as JSON, and the input's halves as a name and the text or bytes of a file.
// Reading never throws; a file to import has a name and text that is not
// blank, a SER recording has a URI or a path, an archive's document is named
// ".kml", and every URI has a display name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "planning/file_import/core/external_file_payload.h"
#include "support/finding.h"

namespace {

using orvane::fuzz::finding;
namespace planning = orvane::planning;

void check(const nlohmann::json& payload) {
  const planning::ExternalFilePayload read = planning::readExternalFilePayload(payload);
  if (const auto* content = std::get_if<planning::ExternalFileContent>(&read)) {
    if (content->name.empty()) finding("a file to import without a name");
    if (planning::isBlankText(content->text)) finding("a file to import with blank text");
    if (planning::payloadRepeatKey(*content).rfind(content->name + ":", 0) != 0) finding("a repeat key without the name");
  } else if (const auto* ser = std::get_if<planning::SerRecordingRequest>(&read)) {
    if (ser->uri.empty() && !ser->path) finding("a SER recording without a URI or a path");
    if (ser->path && ser->path->empty()) finding("a SER recording with an empty path");
  } else if (const auto* archive = std::get_if<planning::KmzArchivePayload>(&read)) {
    if (archive->kmlName.size() < 4 || archive->kmlName.substr(archive->kmlName.size() - 4) != ".kml") {
      finding("an archive document not named .kml");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const nlohmann::json payload = orvane::base::parseJsonOrDiscarded<nlohmann::json>(input);
  if (!payload.is_discarded()) check(payload);

  const std::size_t cut = input.find('\n');
  const std::string name(input.substr(0, cut));
  const std::string rest(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));
  check({{"name", name}, {"text", rest}, {"uri", name}, {"kind", rest.substr(0, 3)}});
  check({{"name", name}, {"bytes", nlohmann::json::binary(std::vector<std::uint8_t>(rest.begin(), rest.end()))}, {"mimeType", rest}});
  if (planning::uriDisplayName(name).empty()) finding("a URI without a display name");
  return 0;
}
