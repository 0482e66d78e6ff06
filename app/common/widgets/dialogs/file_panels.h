#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::common::inline widgets {

// What went wrong with a file the user chose.
enum class FilePanelErrorKind {
  writeFailed,   // the chosen file could not be written
  readFailed,    // the chosen file could not be read
  notUtf8Text,   // the chosen file is not UTF-8 text
};

// A failure of a file panel; the text names the file and what was wrong.
class FilePanelError : public std::runtime_error {
 public:
  FilePanelError(FilePanelErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  FilePanelErrorKind kind() const noexcept { return kind_; }

 private:
  FilePanelErrorKind kind_;
};

// A file the user picked: where it is and what it holds.
struct PickedFile {
  std::string path;
  std::vector<unsigned char> bytes;
};

// The platform's file panels: a save panel that writes given bytes to the
// file the user names, and an open panel that reads one file the user picks.
// Tests put their own in place of the window system's.
class FilePanels {
 public:
  virtual ~FilePanels() = default;

  // Offers `suggestedName`, restricted to files ending in "." + `extension`
  // when one is given, else any file, starting in no particular folder;
  // writes `bytes` to the chosen file. Answers its path, or none when the
  // user cancels. Throws FilePanelError (writeFailed).
  virtual QCoro::Task<std::optional<std::string>> saveFile(const QWidget* context, std::string suggestedName,
                                                           std::optional<std::string> extension,
                                                           std::vector<unsigned char> bytes) = 0;

  // Offers one file ending in "." + `extension` (any file when it is empty);
  // answers it with its bytes, or none when the user cancels. Throws
  // FilePanelError (readFailed).
  virtual QCoro::Task<std::optional<PickedFile>> openFile(const QWidget* context, std::string extension) = 0;

  // Offers existing files whose names end in "." + one of `extensions`
  // (letter case ignored; any file when the list is empty), several at once
  // when `multiple`; answers their paths, empty when the user cancels. The
  // files are not read. Panels that do not offer it throw std::logic_error.
  virtual QCoro::Task<std::vector<std::string>> chooseFiles(const QWidget* context,
                                                            std::vector<std::string> extensions, bool multiple);

  // Offers one existing folder, starting in no particular folder; answers its
  // path, or none when the user cancels. Panels that do not offer it throw
  // std::logic_error.
  virtual QCoro::Task<std::optional<std::string>> chooseFolder(const QWidget* context);
};

// The panels in use: the window system's unless a test set others.
FilePanels& filePanels();
// Replaces the panels (tests); null puts the window system's back.
void setFilePanels(std::unique_ptr<FilePanels> panels);

}  // namespace orvane::common::widgets
