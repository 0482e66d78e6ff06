#include "base/json_parse.h"

#include <cstddef>
#include <functional>
#include <istream>
#include <iterator>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json_nesting_error.h"

namespace orvane::base {
namespace {

// The parser's error as a parse_error. A number beyond a double comes as
// out_of_range; callers catch parse_error for every text they cannot read, so
// it becomes one with the same reason.
nlohmann::json::parse_error asParseError(std::size_t position, const nlohmann::json::exception& error) {
  if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&error)) return *syntax;
  std::string reason = error.what();
  if (const std::size_t end = reason.find("] "); end != std::string::npos) reason.erase(0, end + 2);
  return nlohmann::json::parse_error::create(101, position, reason, nullptr);
}

std::string nestingReason() { return "the text nests deeper than " + std::to_string(kMaxJsonNesting) + " levels"; }

// Follows the characters the parser takes, one at a time, keeping only where
// the level beyond kMaxJsonNesting opens: the position of its "[" or "{"
// counted from 1, as nlohmann counts the bytes of its errors (0 while none
// has). The parser read the text up to there, so brackets are told from text
// by strings alone.
class NestingTracker {
 public:
  void take(char c) {
    ++position_;
    if (escaped_) {
      escaped_ = false;
    } else if (inString_) {
      if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        inString_ = false;
      }
    } else if (c == '"') {
      inString_ = true;
    } else if (c == '[' || c == '{') {
      if (++depth_ > kMaxJsonNesting && beyondLimit_ == 0) beyondLimit_ = position_;
    } else if (c == ']' || c == '}') {
      --depth_;
    }
  }
  std::size_t beyondLimit() const { return beyondLimit_; }

 private:
  std::size_t position_ = 0;
  std::size_t depth_ = 0;
  bool inString_ = false;
  bool escaped_ = false;
  std::size_t beyondLimit_ = 0;
};

// Where the level beyond kMaxJsonNesting opens in a whole text, as NestingTracker counts.
std::size_t openingBeyondLimit(std::string_view text) {
  NestingTracker tracker;
  for (const char c : text) {
    tracker.take(c);
    if (tracker.beyondLimit() != 0) break;
  }
  return tracker.beyondLimit();
}

nlohmann::json::parse_error nestingError(std::string_view text) {
  const std::size_t byte = openingBeyondLimit(text);
  return nlohmann::json::parse_error::create(101, byte, nestingReason(), nullptr);
}

// Builds the value from nlohmann's SAX events as its own parser does, and
// stops at the first array or object deeper than kMaxJsonNesting. The parser
// keeps its own state on the heap, so a refused text costs no stack either.
template <class Json>
class DepthLimitedBuilder {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  DepthLimitedBuilder(Json& root, std::string_view text, bool throwing) : root_(root), text_(text), throwing_(throwing) {}

  bool null() { return place(nullptr); }
  bool boolean(bool value) { return place(value); }
  bool number_integer(number_integer_t value) { return place(value); }
  bool number_unsigned(number_unsigned_t value) { return place(value); }
  bool number_float(number_float_t value, const string_t&) { return place(value); }
  bool string(string_t& value) { return place(value); }
  bool binary(binary_t& value) { return place(std::move(value)); }
  bool start_object(std::size_t) { return open(Json::value_t::object); }
  bool start_array(std::size_t) { return open(Json::value_t::array); }
  bool key(string_t& name) {
    member_ = &(*open_.back())[name];
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& error) {
    if (!throwing_) return false;
    throw asParseError(position, error);
  }

 private:
  template <class Value>
  bool place(Value&& value) {
    placed(std::forward<Value>(value));
    return true;
  }

  template <class Value>
  Json* placed(Value&& value) {
    if (open_.empty()) {
      root_ = Json(std::forward<Value>(value));
      return &root_;
    }
    Json& container = *open_.back();
    if (container.is_array()) {
      auto& elements = container.template get_ref<typename Json::array_t&>();
      elements.emplace_back(std::forward<Value>(value));
      return &elements.back();
    }
    *member_ = Json(std::forward<Value>(value));
    return member_;
  }

  bool open(typename Json::value_t kind) {
    if (open_.size() >= kMaxJsonNesting) {
      if (!throwing_) return false;
      throw nestingError(text_);
    }
    open_.push_back(placed(kind));
    return true;
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  Json& root_;
  const std::string_view text_;
  const bool throwing_;
  std::vector<Json*> open_;  // the arrays and objects being filled, innermost last
  Json* member_ = nullptr;   // the object member whose key came last
};

template <class Json>
Json parse(std::string_view text, bool throwing) {
  Json root;
  DepthLimitedBuilder<Json> builder(root, text, throwing);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) return Json(Json::value_t::discarded);
  return root;
}

// Passes every event on and counts the open arrays and objects. `nestingByte`
// answers where the level beyond the limit opens, once the parser is there.
class DepthLimitedWalker : public nlohmann::json_sax<nlohmann::json> {
 public:
  DepthLimitedWalker(std::function<std::size_t()> nestingByte, nlohmann::json_sax<nlohmann::json>& handler)
      : nestingByte_(std::move(nestingByte)), handler_(handler) {}

  bool null() override { return handler_.null(); }
  bool boolean(bool value) override { return handler_.boolean(value); }
  bool number_integer(number_integer_t value) override { return handler_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) override { return handler_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) override { return handler_.number_float(value, text); }
  bool string(string_t& value) override { return handler_.string(value); }
  bool binary(binary_t& value) override { return handler_.binary(value); }
  bool start_object(std::size_t elements) override { return open() && handler_.start_object(elements); }
  bool key(string_t& name) override { return handler_.key(name); }
  bool end_object() override {
    --depth_;
    return handler_.end_object();
  }
  bool start_array(std::size_t elements) override { return open() && handler_.start_array(elements); }
  bool end_array() override {
    --depth_;
    return handler_.end_array();
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& error) override {
    return handler_.parse_error(position, token, asParseError(position, error));
  }

 private:
  bool open() {
    if (depth_ >= kMaxJsonNesting) {
      const auto error = nlohmann::json::parse_error::create(101, nestingByte_(), nestingReason(), nullptr);
      handler_.parse_error(error.byte, "", error);
      return false;
    }
    ++depth_;
    return true;
  }

  const std::function<std::size_t()> nestingByte_;
  nlohmann::json_sax<nlohmann::json>& handler_;
  std::size_t depth_ = 0;
};

// The characters of a stream buffer for nlohmann's parser, each shown to the
// tracker as it is taken. Equal iterators are both at the end or both not.
class TrackedStreamIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  TrackedStreamIterator() = default;
  TrackedStreamIterator(std::streambuf* buffer, NestingTracker* tracker) : buffer_(buffer), tracker_(tracker) {}

  char operator*() const { return std::char_traits<char>::to_char_type(buffer_->sgetc()); }
  TrackedStreamIterator& operator++() {
    tracker_->take(**this);
    buffer_->sbumpc();
    return *this;
  }
  bool operator==(const TrackedStreamIterator& other) const { return atEnd() == other.atEnd(); }

 private:
  bool atEnd() const {
    return buffer_ == nullptr || std::char_traits<char>::eq_int_type(buffer_->sgetc(), std::char_traits<char>::eof());
  }

  std::streambuf* buffer_ = nullptr;
  NestingTracker* tracker_ = nullptr;
};

}  // namespace

bool walkJson(std::string_view text, nlohmann::json_sax<nlohmann::json>& handler) {
  DepthLimitedWalker walker([text] { return openingBeyondLimit(text); }, handler);
  return nlohmann::json::sax_parse(text.begin(), text.end(), &walker);
}

bool walkJson(std::istream& input, nlohmann::json_sax<nlohmann::json>& handler) {
  NestingTracker tracker;
  DepthLimitedWalker walker([&tracker] { return tracker.beyondLimit(); }, handler);
  return nlohmann::json::sax_parse(TrackedStreamIterator(input.rdbuf(), &tracker), TrackedStreamIterator(), &walker);
}

bool isJsonNestingError(const nlohmann::json::exception& error) {
  return std::string_view(error.what()).ends_with(": " + nestingReason());
}

template <class Json>
Json parseJson(std::string_view text) {
  return parse<Json>(text, true);
}

template <class Json>
Json parseJsonOrDiscarded(std::string_view text) {
  return parse<Json>(text, false);
}

template nlohmann::json parseJson<nlohmann::json>(std::string_view);
template nlohmann::ordered_json parseJson<nlohmann::ordered_json>(std::string_view);
template nlohmann::json parseJsonOrDiscarded<nlohmann::json>(std::string_view);
template nlohmann::ordered_json parseJsonOrDiscarded<nlohmann::ordered_json>(std::string_view);

}  // namespace orvane::base
