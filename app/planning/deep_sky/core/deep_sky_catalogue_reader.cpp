#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "base/json_parse.h"

namespace orvane::planning {

namespace {

using nlohmann::json;

[[noreturn]] void fail(std::string_view source, const std::string& what) {
  throw DeepSkyCatalogueError("deep-sky catalogue " + std::string(source) + ": " + what);
}

std::string objectLabel(std::size_t index) { return "object " + std::to_string(index); }

// Two objects the data set lacks or files under other numbers, appended
// unless an object of the same id is already there.
std::vector<common::DeepSkyObject> addedObjects() {
  common::DeepSkyObject loop;
  loop.id = "SH2-276";
  loop.type = "HII";
  loop.raDeg = 81.875;
  loop.decDeg = -3.9666666667;
  loop.constellation = "Ori";
  loop.aliases = {"SH2-276", "Barnard's Loop", "Barnard Loop"};
  loop.majorAxis = 1200.0;
  common::DeepSkyObject rho;
  rho.id = "Rho Ophiuchi";
  rho.type = "Neb";
  rho.raDeg = 246.496;
  rho.decDeg = -25.1472;
  rho.constellation = "Oph";
  rho.aliases = {"Rho Ophiuchi", "调色盘", "调色板", "調色盤", "調色板", "蛇夫座ρ星云复合体", "蛇夫座ρ星雲複合體"};
  rho.magnitude = 4.6;
  return {loop, rho};
}

// What a member's last value was: a repeated key counts with its last value,
// as in a decoded document.
enum class Kind : std::uint8_t { absent, text, number, list, other };  // null counts as absent

// The members of a record the catalogue reads, in the order they are checked.
enum class Field : std::uint8_t { id, type, ra, dec, constellation, names, mag, maj, min, pa, hubble, count };

constexpr std::array<const char*, static_cast<std::size_t>(Field::count)> kFieldKeys = {
    "id", "type", "ra", "dec", "const", "names", "mag", "maj", "min", "pa", "hubble"};

std::optional<Field> recordField(std::string_view key) {
  for (std::size_t i = 0; i < kFieldKeys.size(); ++i) {
    if (key == kFieldKeys[i]) return static_cast<Field>(i);
  }
  return std::nullopt;
}

enum class DocumentMember : std::uint8_t { objects, source, license, other };

// A member of the document that falls back to `fallback` when missing or null.
struct DocumentText {
  Kind kind = Kind::absent;
  std::string value;
};

// Reads the document from the parser's events, one record at a time, with a
// stack of frames saying what the values of each open array or object are
// for. Faults of the content are kept (the first per kind) and reported
// after the walk, in the order a reader of the decoded document meets them,
// so that a text that is no JSON always fails as such.
class CatalogueReader final : public nlohmann::json_sax<json> {
 public:
  explicit CatalogueReader(std::string_view source) : source_(source) {}

  bool null() override { return scalar(Kind::absent); }
  bool boolean(bool) override { return scalar(Kind::other); }
  bool number_integer(number_integer_t value) override { return number(static_cast<double>(value)); }
  bool number_unsigned(number_unsigned_t value) override { return number(static_cast<double>(value)); }
  bool number_float(number_float_t value, const string_t&) override { return number(value); }
  bool string(string_t& value) override {
    text_ = &value;
    return scalar(Kind::text);
  }
  bool binary(binary_t&) override { return scalar(Kind::other); }
  bool start_object(std::size_t) override { return open(Frame::object); }
  bool start_array(std::size_t) override { return open(Frame::array); }
  bool key(string_t& name) override {
    if (frames_.back() == Frame::document) {
      documentMember_ = name == "objects"   ? DocumentMember::objects
                        : name == "source"  ? DocumentMember::source
                        : name == "license" ? DocumentMember::license
                                            : DocumentMember::other;
    } else if (frames_.back() == Frame::record) {
      field_ = recordField(name);
    }
    return true;
  }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const json::exception& error) override {
    fail(source_, std::string("not JSON (") + error.what() + ")");
  }

  DeepSkyCatalogue finish() {
    if (!documentIsObject_) fail(source_, "the document is not an object");
    if (!objectsIsList_) fail(source_, "\"objects\" is not a list");
    DeepSkyCatalogue catalogue;
    catalogue.source = documentText(sourceText_, "source", "OpenNGC");
    catalogue.license = documentText(licenseText_, "license", "CC-BY-SA-4.0");
    if (recordFault_) fail(source_, *recordFault_);
    catalogue.objects = std::move(objects_);
    for (common::DeepSkyObject& added : addedObjects()) {
      const bool present = std::any_of(catalogue.objects.begin(), catalogue.objects.end(),
                                       [&](const common::DeepSkyObject& object) { return object.id == added.id; });
      if (!present) catalogue.objects.push_back(std::move(added));
    }
    catalogue.objects.shrink_to_fit();
    return catalogue;
  }

 private:
  // Frame::object and Frame::array only name what opens; the stack holds
  // what the open container is for.
  enum class Frame : std::uint8_t { object, array, document, objects, record, names, skipped };

  bool number(double value) {
    number_ = value;
    return scalar(Kind::number);
  }

  bool scalar(Kind kind) {
    place(kind);
    return true;
  }

  bool open(Frame opening) {
    const Kind kind = opening == Frame::array ? Kind::list : Kind::other;
    frames_.push_back(place(kind, opening));
    return true;
  }

  bool close() {
    const Frame closing = frames_.back();
    frames_.pop_back();
    if (closing == Frame::record) finishRecord();
    return true;
  }

  // Takes a value of `kind` (the contents of a string in text_, of a number in
  // number_) where the open frame puts it, and for an array or object
  // (`opening`) answers the frame it opens.
  Frame place(Kind kind, std::optional<Frame> opening = std::nullopt) {
    if (frames_.empty()) {
      documentIsObject_ = opening == Frame::object;
      return documentIsObject_ ? Frame::document : Frame::skipped;
    }
    switch (frames_.back()) {
      case Frame::document:
        return placeDocumentMember(kind, opening);
      case Frame::objects:
        if (opening == Frame::object) {
          record_ = common::DeepSkyObject{};
          kinds_.fill(Kind::absent);
          nameFault_ = false;
          return Frame::record;
        }
        recordFailed(objectLabel(index_++) + " is not an object");
        return Frame::skipped;
      case Frame::record:
        if (field_) return placeField(*field_, kind);
        return Frame::skipped;
      case Frame::names:
        if (kind == Kind::text) {
          record_.aliases.push_back(std::move(*text_));
        } else {
          nameFault_ = true;
        }
        return Frame::skipped;
      default:
        return Frame::skipped;
    }
  }

  Frame placeDocumentMember(Kind kind, std::optional<Frame> opening) {
    switch (documentMember_) {
      case DocumentMember::objects:
        // A repeated "objects" replaces the earlier list.
        objectsIsList_ = opening == Frame::array;
        objects_.clear();
        recordFault_.reset();
        index_ = 0;
        return objectsIsList_ ? Frame::objects : Frame::skipped;
      case DocumentMember::source:
        setDocumentText(sourceText_, kind);
        return Frame::skipped;
      case DocumentMember::license:
        setDocumentText(licenseText_, kind);
        return Frame::skipped;
      case DocumentMember::other:
        return Frame::skipped;
    }
    return Frame::skipped;
  }

  void setDocumentText(DocumentText& member, Kind kind) {
    member.kind = kind;
    if (kind == Kind::text) member.value = std::move(*text_);
  }

  std::string documentText(DocumentText& member, const char* key, const char* fallback) const {
    if (member.kind == Kind::absent) return fallback;
    if (member.kind != Kind::text) fail(source_, std::string("\"") + key + "\" is not text");
    return std::move(member.value);
  }

  Frame placeField(Field field, Kind kind) {
    kinds_[static_cast<std::size_t>(field)] = kind;
    switch (field) {
      case Field::id: return takeText(record_.id, kind);
      case Field::type: return takeText(record_.type, kind);
      case Field::constellation: return takeText(record_.constellation, kind);
      case Field::hubble:
        if (kind == Kind::text) record_.hubbleType = std::move(*text_);
        return Frame::skipped;
      case Field::ra: return takeNumber(record_.raDeg, kind);
      case Field::dec: return takeNumber(record_.decDeg, kind);
      case Field::mag: return takeNumber(magnitude_, kind);
      case Field::maj: return takeNumber(majorAxis_, kind);
      case Field::min: return takeNumber(minorAxis_, kind);
      case Field::pa: return takeNumber(positionAngle_, kind);
      case Field::names:
        // A repeated "names" replaces the earlier list.
        record_.aliases.clear();
        nameFault_ = false;
        return kind == Kind::list ? Frame::names : Frame::skipped;
      case Field::count: break;
    }
    return Frame::skipped;
  }

  Frame takeText(std::string& target, Kind kind) {
    if (kind == Kind::text) target = std::move(*text_);
    return Frame::skipped;
  }

  Frame takeNumber(double& target, Kind kind) {
    if (kind == Kind::number) target = number_;
    return Frame::skipped;
  }

  Kind kindOf(Field field) const { return kinds_[static_cast<std::size_t>(field)]; }

  // The checks of one record in their order; a record of another type code is
  // checked all the same, so that a damaged one fails the load.
  void finishRecord() {
    const std::size_t index = index_++;
    if (recordFault_) return;
    const auto fault = [&](Field field, const char* what) {
      recordFailed(objectLabel(index) + " \"" + kFieldKeys[static_cast<std::size_t>(field)] + "\" " + what);
    };
    const auto requiredText = [&](Field field) {
      if (kindOf(field) == Kind::text) return true;
      fault(field, "is not text");
      return false;
    };
    const auto optionalText = [&](Field field) { return kindOf(field) == Kind::absent || requiredText(field); };
    const auto finiteNumber = [&](Field field, double value) {
      if (kindOf(field) != Kind::number) {
        fault(field, "is not a number");
        return false;
      }
      if (!std::isfinite(value)) {
        fault(field, "is not finite");
        return false;
      }
      return true;
    };
    const auto optionalNumber = [&](Field field, double value, std::optional<double>& target) {
      if (kindOf(field) == Kind::absent) return true;
      if (!finiteNumber(field, value)) return false;
      target = value;
      return true;
    };
    if (!requiredText(Field::id) || !requiredText(Field::type) || !finiteNumber(Field::ra, record_.raDeg) ||
        !finiteNumber(Field::dec, record_.decDeg) || !optionalText(Field::constellation)) {
      return;
    }
    if (kindOf(Field::constellation) == Kind::absent) record_.constellation.clear();
    if (kindOf(Field::names) != Kind::absent && kindOf(Field::names) != Kind::list) {
      fault(Field::names, "is not a list");
      return;
    }
    if (nameFault_) {
      recordFailed(objectLabel(index) + " has a name that is not text");
      return;
    }
    if (!optionalNumber(Field::mag, magnitude_, record_.magnitude) ||
        !optionalNumber(Field::maj, majorAxis_, record_.majorAxis) ||
        !optionalNumber(Field::min, minorAxis_, record_.minorAxis) ||
        !optionalNumber(Field::pa, positionAngle_, record_.positionAngle) || !optionalText(Field::hubble)) {
      return;
    }
    if (kindOf(Field::hubble) == Kind::absent) record_.hubbleType.reset();
    if (isDeepSkyTypeCode(record_.type)) objects_.push_back(std::move(record_));
  }

  void recordFailed(std::string what) {
    if (!recordFault_) recordFault_ = std::move(what);
  }

  std::string_view source_;
  std::vector<Frame> frames_;  // the open arrays and objects, innermost last
  bool documentIsObject_ = false;
  bool objectsIsList_ = false;
  DocumentMember documentMember_ = DocumentMember::other;  // of the key that came last in the document
  DocumentText sourceText_;
  DocumentText licenseText_;
  std::vector<common::DeepSkyObject> objects_;
  std::optional<std::string> recordFault_;  // the first faulty record of the list
  std::size_t index_ = 0;                   // of the next record in the list
  // The record being read.
  common::DeepSkyObject record_;
  std::array<Kind, static_cast<std::size_t>(Field::count)> kinds_{};
  bool nameFault_ = false;
  std::optional<Field> field_;  // of the key that came last in the record
  double magnitude_ = 0;
  double majorAxis_ = 0;
  double minorAxis_ = 0;
  double positionAngle_ = 0;
  // The value the current event carries.
  string_t* text_ = nullptr;
  double number_ = 0;
};

}  // namespace

bool isDeepSkyTypeCode(std::string_view type) {
  return std::find(kDeepSkyTypeCodes.begin(), kDeepSkyTypeCodes.end(), type) != kDeepSkyTypeCodes.end();
}

DeepSkyCatalogue parseDeepSkyCatalogue(std::string_view text, std::string_view source) {
  CatalogueReader reader(source);
  // The reader's parse_error throws, and it stops no walk itself.
  base::walkJson(text, reader);
  return reader.finish();
}

}  // namespace orvane::planning
