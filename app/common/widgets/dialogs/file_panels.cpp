#include "common/widgets/dialogs/file_panels.h"

#include "common/widgets/dialogs/qt_file_panels.h"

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

void setFilePanels(std::unique_ptr<FilePanels> panels) { panelsSlot() = std::move(panels); }

}  // namespace orvane::common::widgets
