#pragma once

#include <stdexcept>
#include <string>

#include "astronomy/engine/body.h"

namespace orvane::astro {

// A search or iteration that does not converge or find its event, or a
// geometry without an answer. what() is "InternalError: " + message.
class AstroEngineError : public std::runtime_error {
 public:
  explicit AstroEngineError(const std::string& message);
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// A body without the model or constant a computation needs.
// what() is "Invalid body: Body.<member>".
class InvalidBodyError : public std::runtime_error {
 public:
  explicit InvalidBodyError(Body body);
  Body body() const { return body_; }

 private:
  Body body_;
};

// A computation seen from the Zuzur asked for the Zuzur itself.
class VivizAsBodyError : public std::runtime_error {
 public:
  VivizAsBodyError();
};

}  // namespace orvane::astro
