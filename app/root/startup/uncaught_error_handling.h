#pragma once

#include <exception>
#include <string_view>

namespace orvane::root {

// True for a connection failure of the network layer (an HTTP request that
// could not reach its server) whose stack text is empty or only white space:
// such errors surface from sockets nobody awaits any more and say nothing a
// report could act on.
bool isUnattributableSocketError(const std::exception_ptr& error, std::string_view stack);

// Where every uncaught asynchronous error ends: an unattributable socket
// error is logged once ("Suppressed unattributable socket error: ..."); any
// other is recorded as non-fatal ("uncaught async error") once crash
// reporting is ready, and before that kept in the reporter's local error log
// and logged ("Uncaught error: ...", then the stack). Never throws.
void handleUncaughtError(const std::exception_ptr& error, std::string_view stack);

// Makes handleUncaughtError the process's uncaught-error handler. C++
// exceptions carry no stack of their own, so errors arrive with an empty one.
void installUncaughtErrorHandler();

}  // namespace orvane::root
