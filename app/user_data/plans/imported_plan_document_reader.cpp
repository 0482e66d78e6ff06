#include "user_data/plans/imported_plan_document_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json_parse.h"
#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/core/staged_photo_reference.h"

namespace orvane::user_data {
namespace {

using Ordered = nlohmann::ordered_json;

// Builds the document from the walk's events as parseJson would, except for
// the embedded photos of marker items, which go to the staging folder.
class DocumentBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  DocumentBuilder(Ordered& root, StagedPhotoFolder* staging) : root_(root), staging_(staging) {}

  bool null() override { return place(nullptr); }
  bool boolean(bool value) override { return place(value); }
  bool number_integer(number_integer_t value) override { return place(value); }
  bool number_unsigned(number_unsigned_t value) override { return place(value); }
  bool number_float(number_float_t value, const string_t&) override { return place(value); }
  bool string(string_t& value) override {
    if (staging_ != nullptr && !open_.empty()) {
      const Frame& frame = open_.back();
      if (frame.pictures) {
        placed(stagedEntry(std::move(value)));
        return true;
      }
      if (frame.item && key_ == "pictures") {
        placed(stagedLines(std::move(value)));
        return true;
      }
    }
    return place(std::move(value));
  }
  bool binary(binary_t& value) override { return place(Ordered::binary(std::move(value))); }
  bool start_object(std::size_t) override {
    const bool item = staging_ != nullptr && atItemPosition();
    open_.push_back({placed(Ordered::value_t::object), segment(), item, false});
    return true;
  }
  bool start_array(std::size_t) override {
    const bool pictures = staging_ != nullptr && !open_.empty() && open_.back().item && key_ == "pictures";
    open_.push_back({placed(Ordered::value_t::array), segment(), false, pictures});
    return true;
  }
  bool key(string_t& name) override {
    key_ = name;
    member_ = &(*open_.back().value)[name];
    return true;
  }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
    throw static_cast<const nlohmann::json::parse_error&>(error);
  }

 private:
  struct Frame {
    Ordered* value;
    std::string name;  // its key in the map it is in; empty in a list or at the top
    bool item;         // a map where a marker item may be
    bool pictures;     // the "pictures" list of such a map
  };

  template <class Value>
  bool place(Value&& value) {
    placed(std::forward<Value>(value));
    return true;
  }

  template <class Value>
  Ordered* placed(Value&& value) {
    if (open_.empty()) {
      root_ = Ordered(std::forward<Value>(value));
      return &root_;
    }
    Ordered& container = *open_.back().value;
    if (container.is_array()) {
      auto& elements = container.get_ref<Ordered::array_t&>();
      elements.emplace_back(std::forward<Value>(value));
      return &elements.back();
    }
    *member_ = Ordered(std::forward<Value>(value));
    return member_;
  }

  // How a value opened now sits in its container: its key in a map.
  std::string segment() const {
    if (open_.empty() || open_.back().value->is_array()) return {};
    return key_;
  }

  // Where readPlanJsonItems finds marker items: the document map, an
  // element of a top-level list, of its "markers" or of its "map"'s
  // "markers". Which of them holds the items is known only at the end;
  // photos in the others are staged too and left unused.
  bool atItemPosition() const {
    const auto inList = [&](std::size_t depth) { return open_[depth].value->is_array(); };
    switch (open_.size()) {
      case 0:
        return true;
      case 1:
        return inList(0);
      case 2:
        return inList(1) && open_[1].name == "markers" && !inList(0);
      case 3:
        return inList(2) && open_[2].name == "markers" && open_[1].name == "map" && !inList(0) && !inList(1);
      default:
        return false;
    }
  }

  // An entry of a "pictures" list: a staged photo, else the text itself.
  Ordered stagedEntry(std::string text) {
    if (std::optional<StagedPhoto> photo = staged(text)) return stagedPhotoReference(*photo);
    return Ordered(std::move(text));
  }

  // A "pictures" text: the list of its lines with their photos staged, or
  // the text itself when it holds none.
  Ordered stagedLines(std::string text) {
    if (text.find(kEmbeddedFilePrefix) == std::string::npos) return Ordered(std::move(text));
    Ordered lines = Ordered::array();
    bool any = false;
    for (const std::string_view line : pictureLines(text)) {
      if (std::optional<StagedPhoto> photo = staged(line)) {
        lines.push_back(stagedPhotoReference(*photo));
        any = true;
      } else {
        lines.push_back(std::string(line));
      }
    }
    if (!any) return Ordered(std::move(text));
    return lines;
  }

  // The photo of an embedded file text with data, written to the staging
  // folder; none for any other text, and for one the store would refuse.
  std::optional<StagedPhoto> staged(std::string_view text) {
    if (!isEmbeddedFileText(text)) return std::nullopt;
    std::optional<EmbeddedPhoto> photo;
    try {
      photo = parseEmbeddedPhoto(text);
    } catch (const EmbeddedFileFormatError&) {
      return std::nullopt;  // kept as text: storing it logs why and keeps what it can
    }
    if (!photo || photo->bytes.empty()) return std::nullopt;
    return StagedPhoto{std::move(photo->name), staging_->add(photo->bytes)};
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  Ordered& root_;
  StagedPhotoFolder* const staging_;
  std::vector<Frame> open_;  // the lists and maps being filled, innermost last
  Ordered* member_ = nullptr;  // the map member whose key came last
  std::string key_;            // that key
};

}  // namespace

ImportedPlanDocument readImportedPlanDocument(std::istream& input, std::shared_ptr<StagedPhotoFolder> staging) {
  ImportedPlanDocument document{.value = Ordered(), .photos = std::move(staging)};
  DocumentBuilder builder(document.value, document.photos.get());
  try {
    base::walkJson(input, builder);
  } catch (const nlohmann::json::parse_error&) {
    if (input.bad()) throw DocumentReadError("the file could not be read to its end");
    throw;
  }
  return document;
}

}  // namespace orvane::user_data
