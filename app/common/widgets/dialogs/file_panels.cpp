/*
 * Holds the one set of file panels the program uses, creates the Qt ones on first need, and
 * supplies refusing defaults for the optional choices.
 */
#include "common/widgets/dialogs/file_panels.h"

#include "common/widgets/dialogs/qt_file_panels.h"

#include <stdexcept>

namespace orvane::common::inline widgets {

namespace {

std::unique_ptr<FilePanels>& panelsSlot() {
  static std::unique_ptr<FilePanels> panels;
  return panels;
}

}  // namespace

FilePanels& filePanels() {
  if (!panelsSlot()) panelsSlot() = std::make_unique<QtFilePanels>();
  return *panelsSlot();
}

QCoro::Task<std::vector<std::string>> FilePanels::chooseFiles(const QWidget*, std::vector<std::string>, bool) {
  throw std::logic_error("these file panels do not offer a choice of several files");
  // Unreachable, but it makes this a coroutine, so the exception arrives when the task is awaited,
  // not at the call.
  co_return {};
}

QCoro::Task<std::optional<std::string>> FilePanels::chooseFolder(const QWidget*) {
  throw std::logic_error("these file panels do not offer a choice of folder");
  co_return std::nullopt;
}

// The former panels are destroyed here, so references obtained earlier from filePanels() become
// invalid.
void setFilePanels(std::unique_ptr<FilePanels> panels) { panelsSlot() = std::move(panels); }

}  // namespace orvane::common::widgets
