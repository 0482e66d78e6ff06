#include "platform/core/framework_error.h"

#include <mutex>

#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::platform {
namespace {

std::mutex& handlerMutex() {
  static std::mutex m;
  return m;
}

FrameworkErrorHandler& handlerSlot() {
  static FrameworkErrorHandler handler;
  return handler;
}

}  // namespace

FrameworkErrorHandler setFrameworkErrorHandler(FrameworkErrorHandler handler) {
  std::lock_guard lock(handlerMutex());
  FrameworkErrorHandler previous = std::move(handlerSlot());
  handlerSlot() = std::move(handler);
  return previous;
}

void reportFrameworkError(const FrameworkErrorDetails& details) {
  FrameworkErrorHandler handler;
  {
    std::lock_guard lock(handlerMutex());
    handler = handlerSlot();
  }
  if (!handler) {
    presentFrameworkError(details);
    return;
  }
  try {
    handler(details);
  } catch (...) {
    logLine("Uncaught error in the framework error handler: " + describeError(std::current_exception()));
  }
}

std::string frameworkErrorText(const FrameworkErrorDetails& details) {
  const std::string library = details.library.empty() ? "the UI layer" : details.library;
  std::string text = "==== Exception caught by " + library + " ====\n";
  text += details.context.empty() ? "The following error was thrown:\n"
                                  : "The following error was thrown " + details.context + ":\n";
  text += describeError(details.error);
  for (const std::string& line : details.information) text += "\n" + line;
  return text;
}

void presentFrameworkError(const FrameworkErrorDetails& details) { logLine(frameworkErrorText(details)); }

}  // namespace orvane::platform
