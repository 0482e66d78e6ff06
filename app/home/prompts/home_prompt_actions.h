#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <functional>

namespace orvane::home {

// Set once the user asked not to see the mobile-data import prompt again or
// opened its guide.
inline constexpr const char* kImportPromptShownKey = "pro_migration_first_launch_prompt_shown_v1";
// The page of the guide to the mobile edition's features.
inline constexpr const char* kImportGuideRouteName = "ProMigrationPage";

// The review prompt's rate button: closes the prompt (`dialog`), then runs
// `reviewHook` when given, else opens the store listing.
QCoro::Task<> rateAppNow(QPointer<QWidget> dialog, std::function<QCoro::Task<>()> reviewHook = {});

// Opens the application's store page through the in-app review service; a
// failure is logged as "openStoreListing failed: " with the error.
QCoro::Task<> openStoreListing();

// The import prompt's check box: stores its value as it changes.
void setImportPromptDontShowAgain(bool value);

// The import prompt's guide button: remembers the prompt as shown, then, while
// the prompt is still there, closes the home menu's flyout and the home
// panels and opens the import guide as a full page.
QCoro::Task<> openImportGuide(QPointer<QWidget> prompt);

// The import prompt's later button: closes the prompt with the answer false
// while it is still there (the check box has stored its value already).
QCoro::Task<> dismissImportPrompt(QPointer<QWidget> prompt);

}  // namespace orvane::home
