/*
 * Carries out what the buttons of two home prompts do: rating the application, and opening,
 * silencing or putting off the import prompt. Platform and home-page steps go through
 * homePromptsPort, where an empty member is logged instead of called. Prompts come in as QPointer,
 * so one destroyed in the meantime reads as null and is not touched.
 */
#include "home/prompts/home_prompt_actions.h"

#include <exception>
#include <string>

#include "common/widgets/dialogs/app_navigation.h"
#include "home/prompts/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/navigator.h"

namespace orvane::home {
namespace {

void logUnavailable(const char* step) { platform::logLine(std::string("[home prompts] ") + step + ": not available"); }

}  // namespace

QCoro::Task<> rateAppNow(QPointer<QWidget> dialog, std::function<QCoro::Task<>()> reviewHook) {
  if (dialog) common::closeSheetOrPop(dialog);
  // reviewHook replaces the store listing rather than adding to it, and an exception from it
  // reaches the awaiter, while openStoreListing catches its own.
  if (reviewHook) {
    co_await reviewHook();
  } else {
    co_await openStoreListing();
  }
}

QCoro::Task<> openStoreListing() {
  std::exception_ptr failure;
  try {
    // The function is copied, so the callable stays alive during the wait even if the port
    // changes.
    const auto open = homePromptsPort.get().openStoreListing;
    if (!open) throw std::runtime_error("no in-app review service");
    co_await open();
  } catch (...) {
    failure = std::current_exception();
  }
  // Nothing to show: the user stays where the prompt was.
  if (failure) platform::logLine("openStoreListing failed: " + platform::describeError(failure));
}

void setImportPromptDontShowAgain(bool value) { platform::Preferences::instance().setBool(kImportPromptShownKey, value); }

QCoro::Task<> openImportGuide(QPointer<QWidget> prompt) {
  // Stored before the null check, so the choice is kept even when the prompt has already gone.
  platform::Preferences::instance().setBool(kImportPromptShownKey, true);
  if (!prompt) co_return;
  const HomePromptsPort& home = homePromptsPort.get();
  if (home.closeHomeMenuFlyout) {
    home.closeHomeMenuFlyout();
  } else {
    logUnavailable("home menu flyout");
  }
  if (home.requestCloseHomePanels) {
    home.requestCloseHomePanels();
  } else {
    logUnavailable("home panels");
  }
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(prompt);
  if (navigator == nullptr) {
    logUnavailable("navigator for the import guide");
    co_return;
  }
  platform::runDetached(navigator->pushNamed(kImportGuideRouteName));
}

QCoro::Task<> dismissImportPrompt(QPointer<QWidget> prompt) {
  if (prompt) common::closeSheetOrPop(prompt, false);
  co_return;
}

}  // namespace orvane::home
