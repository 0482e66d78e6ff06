#pragma once

#include <stdexcept>
#include <string>

namespace orvane::equipment {

// The mount sent no complete reply before the command's time limit. The
// transport records it as "no reply"; the session shows it as "The mount
// stopped answering".
class MountNoReplyError : public std::runtime_error {
 public:
  explicit MountNoReplyError(const std::string& message) : std::runtime_error(message) {}
};

// A reply's bytes that cannot be read as the protocol says.
class MountReplyFormatError : public std::runtime_error {
 public:
  explicit MountReplyFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orvane::equipment
