#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::home {

// The newest published build of the application, as the backend's "Update"
// class gives it.
struct UpdateRecord {
  std::int64_t versionCode = 0;
  std::string version;  // "" when absent
  // A group of one link is a whole download; several links are its parts.
  std::vector<std::vector<std::string>> linkGroups;
  bool operator==(const UpdateRecord&) const = default;
};

// Why a backend reply is not an update record.
class UpdateRecordError : public std::runtime_error {
 public:
  enum class Kind { notJson, badShape, badVersionCode };
  UpdateRecordError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The record of a query reply ({"results": [object]}): none for an empty
// "results". Throws UpdateRecordError naming `source` for a reply that is not
// JSON (base::parseJson: also one that nests too deep or holds a number beyond
// a double), has no "results" list or no object first, or whose "versionCode" is
// not a number (a fraction is truncated).
std::optional<UpdateRecord> readUpdateRecordReply(std::string_view body, std::string_view source);

// "2.4.1+57": the code alone without a version name, the name as it is when
// it already ends with "+<code>", else name, "+" and code.
std::string updateVersionLabel(const std::string& version, std::int64_t versionCode);

// The links of the groups holding a single link, in group order.
std::vector<std::string> singleFileLinks(const std::vector<std::vector<std::string>>& linkGroups);

}  // namespace orvane::home
