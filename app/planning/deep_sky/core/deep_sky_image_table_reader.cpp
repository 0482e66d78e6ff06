/*
 * Parses the picture table from JSON text into records, checking each field as it is read. The
 * document's outer shape is checked first, then a short-lived reader turns each array entry into
 * one record. Any fault throws at once, so the first one met in reading order is reported and the
 * records gathered so far are dropped.
 */
#include "planning/deep_sky/core/deep_sky_image_table_reader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "base/json_parse.h"

namespace orvane::planning {

namespace {

using nlohmann::json;

// Reads a single record; the source and index are kept only for error messages. The source is a
// view, so its text must outlive the reader.
class RecordReader {
 public:
  RecordReader(std::string_view source, std::size_t index) : source_(source), index_(index) {}

  // The index counts from 0, so an empty id in the third entry reads "<source>: record 2: field
  // "id" is empty".
  [[noreturn]] void fail(std::string_view what) const {
    throw DeepSkyImageTableError(std::string(source_) + ": record " + std::to_string(index_) + ": " +
                                 std::string(what));
  }

  // `where` is put before the word "field", so "credit " gives "credit field "title" is missing".
  // The returned reference points into the parsed document and lives no longer than it.
  const json& member(const json& object, const char* name, const char* where) const {
    const auto found = object.find(name);
    if (found == object.end()) fail(std::string(where) + "field \"" + name + "\" is missing");
    return *found;
  }

  std::string text(const json& object, const char* name, const char* where = "") const {
    const json& value = member(object, name, where);
    if (!value.is_string()) fail(std::string(where) + "field \"" + name + "\" is not a text");
    return value.get<std::string>();
  }

  double number(const json& value, const std::string& what) const {
    // Integers count as numbers too, so 10 and 10.0 read alike, while "10" in quotes fails.
    if (!value.is_number()) fail(what + " is not a number");
    const double result = value.get<double>();
    if (!std::isfinite(result)) fail(what + " is not finite");
    return result;
  }

  std::array<double, 4> corners(const json& object, const char* name) const {
    const json& value = member(object, name, "");
    // The size is checked before the loop, which indexes exactly four entries.
    if (!value.is_array() || value.size() != 4) fail(std::string("field \"") + name + "\" is not a list of 4 numbers");
    std::array<double, 4> result{};
    for (std::size_t i = 0; i < 4; ++i) result[i] = number(value[i], std::string("field \"") + name + "\"");
    return result;
  }

  ImageCredit credit(const json& value) const {
    if (!value.is_object()) fail("field \"credit\" is not an object");
    ImageCredit credit;
    credit.title = text(value, "title", "credit ");
    credit.author = text(value, "author", "credit ");
    credit.sourceUrl = text(value, "sourceUrl", "credit ");
    credit.licence = text(value, "licence", "credit ");
    credit.licenceUrl = text(value, "licenceUrl", "credit ");
    credit.previousCreditsUrl = text(value, "previousCreditsUrl", "credit ");
    const json& chip = member(value, "showChip", "credit ");
    if (!chip.is_boolean()) fail("credit field \"showChip\" is not true or false");
    credit.showChip = chip.get<bool>();
    // A missing or null note leaves the optional unset; an empty text is kept as a note.
    if (const auto note = value.find("note"); note != value.end() && !note->is_null()) {
      if (!note->is_string()) fail("credit field \"note\" is not a text");
      credit.note = note->get<std::string>();
    }
    return credit;
  }

  DeepSkyImageRecord record(const json& value) const {
    if (!value.is_object()) fail("is not an object");
    DeepSkyImageRecord record;
    record.id = text(value, "id");
    if (record.id.empty()) fail("field \"id\" is empty");
    record.ra = number(member(value, "ra", ""), "field \"ra\"");
    record.dec = number(member(value, "dec", ""), "field \"dec\"");
    // No "mag" and a null one both mean an unknown magnitude, while any other non-number fails the
    // table.
    if (const auto mag = value.find("mag"); mag != value.end() && !mag->is_null()) {
      record.magnitude = number(*mag, "field \"mag\"");
    }
    record.cornerRa = corners(value, "cornerRa");
    record.cornerDec = corners(value, "cornerDec");
    record.imageFile = text(value, "imageFile");
    // The view is given its length of 3 because the zero byte would otherwise end the literal and
    // drop out of the search. Both slash kinds are refused on every platform, so "a/b.webp" and
    // "a\b.webp" fail alike.
    if (record.imageFile.empty() || record.imageFile == "." || record.imageFile == ".." ||
        record.imageFile.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
      fail("field \"imageFile\" is not a plain file name");
    }
    // Unlike "mag" and "credit", a null here is an error: the list is either left out or a real
    // array.
    if (const auto aliases = value.find("aliasIds"); aliases != value.end()) {
      if (!aliases->is_array()) fail("field \"aliasIds\" is not a list");
      for (const json& alias : *aliases) {
        if (!alias.is_string() || alias.get<std::string>().empty()) fail("field \"aliasIds\" holds an empty or non-text entry");
        record.aliasIds.push_back(alias.get<std::string>());
      }
    }
    if (const auto credit = value.find("credit"); credit != value.end() && !credit->is_null()) {
      record.credit = this->credit(*credit);
    }
    return record;
  }

 private:
  std::string_view source_;
  std::size_t index_;
};

}  // namespace

std::vector<DeepSkyImageRecord> parseDeepSkyImageTable(std::string_view text, std::string_view source) {
  const json document = base::parseJsonOrDiscarded(text);
  if (document.is_discarded()) throw DeepSkyImageTableError(std::string(source) + ": not a JSON document");
  if (!document.is_object()) throw DeepSkyImageTableError(std::string(source) + ": not a JSON object");
  const auto records = document.find("records");
  // Faults found up to here concern the whole document, so their messages carry no record number.
  if (records == document.end() || !records->is_array()) {
    throw DeepSkyImageTableError(std::string(source) + ": field \"records\" is missing or not a list");
  }
  std::vector<DeepSkyImageRecord> table;
  table.reserve(records->size());
  // Table order is kept, which matters to DeepSkyImageIndex, where the later of two equal
  // identifiers wins within a pass.
  for (std::size_t i = 0; i < records->size(); ++i) table.push_back(RecordReader(source, i).record((*records)[i]));
  return table;
}

}  // namespace orvane::planning
