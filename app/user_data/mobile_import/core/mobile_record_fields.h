#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "user_data/mobile_import/core/mobile_record.h"

namespace orvane::user_data {

// A scalar as its type code stores it: an integer or a double.
using MobileScalar = std::variant<std::int64_t, double>;

// The typed reads of one property of a record by its name. A property the
// layout does not name, one the object does not store, one of another type,
// a non-finite double and an empty string all read as none. A value that
// would reach past the end of the record's bytes throws std::out_of_range.
std::optional<std::size_t> mobileRecordFieldPosition(const MobileRecord& record, std::string_view name);
std::optional<MobileScalar> mobileRecordScalar(const MobileRecord& record, std::string_view name);
// A double is truncated toward zero.
std::optional<std::int64_t> mobileRecordInt(const MobileRecord& record, std::string_view name);
std::optional<double> mobileRecordDouble(const MobileRecord& record, std::string_view name);
std::optional<bool> mobileRecordBool(const MobileRecord& record, std::string_view name);
// UTF-8 with malformed sequences replaced.
std::optional<std::string> mobileRecordString(const MobileRecord& record, std::string_view name);

// The picture references of a marker: one per line, trimmed, empty lines dropped.
std::vector<std::string> splitMobilePictureList(const std::optional<std::string>& text);

// Whether a plan record looks like one: a sid of at least 8 characters and
// a centre with |lat| <= 90 and |lng| <= 180 ((0, 0) included).
bool isUsableMobilePlan(const MobileRecord& record);

}  // namespace orvane::user_data
