#pragma once

#include "common/widgets/dialogs/file_panels.h"

namespace orvane::common::inline widgets {

// The window system's file panels (Qt's file dialog), writing the chosen file
// through a temporary file that replaces it only once it is complete.
class QtFilePanels : public FilePanels {
 public:
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget* context, std::string suggestedName,
                                                   std::optional<std::string> extension,
                                                   std::vector<unsigned char> bytes) override;
  QCoro::Task<std::optional<PickedFile>> openFile(const QWidget* context, std::string extension) override;
  QCoro::Task<std::vector<std::string>> chooseFiles(const QWidget* context, std::vector<std::string> extensions,
                                                    bool multiple) override;
  QCoro::Task<std::optional<std::string>> chooseFolder(const QWidget* context) override;
};

}  // namespace orvane::common::widgets
