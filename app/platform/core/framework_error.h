#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace orvane::platform {

// An error that the UI layer caught while building, laying out or painting a
// view, or that a start-up phase hands to it: the error, the library that
// caught it ("home bootstrap", "image resource service", ...), what it was
// doing ("during post-first-frame bootstrap") and further description lines.
struct FrameworkErrorDetails {
  std::exception_ptr error;
  std::string library;
  std::string context;
  std::vector<std::string> information;
};

using FrameworkErrorHandler = std::function<void(const FrameworkErrorDetails&)>;

// Installs the handler of framework errors and returns the previous one
// (empty for the default, presentFrameworkError).
FrameworkErrorHandler setFrameworkErrorHandler(FrameworkErrorHandler handler);

// Passes the details to the installed handler, or presents them when none is
// installed. Never throws: a handler that throws is logged and swallowed.
void reportFrameworkError(const FrameworkErrorDetails& details);

// The standard console form of the details: a banner line naming the
// library, "The following error was thrown <context>:", the error, then the
// description lines.
std::string frameworkErrorText(const FrameworkErrorDetails& details);

// Writes frameworkErrorText to the log.
void presentFrameworkError(const FrameworkErrorDetails& details);

}  // namespace orvane::platform
