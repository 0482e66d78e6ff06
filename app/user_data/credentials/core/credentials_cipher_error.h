#pragma once

#include <stdexcept>
#include <string>

namespace orvane::user_data {

// The crypto library or the secure random source failed while making a
// recovery code or a backup. Reading a backup never throws this: an
// unreadable backup is an empty answer.
class CredentialsCipherError : public std::runtime_error {
 public:
  explicit CredentialsCipherError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace orvane::user_data
