#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace orvane::map {

class MarkerDialogFrame;

// The default name of a shared marker file: the title of the one marker
// shared, trimmed, when it has one; "markers" in every other case. The items
// are the markers' titles.
std::string multiMarkerShareName(const std::vector<std::string>& titles);

// The dialog asking for a shared file's name: "Name", one line holding the
// default name with the extension shown after it, Cancel and Share; Share and
// Return close it with the line's text, Cancel with nothing.
class ShareNameDialog : public QWidget {
 public:
  ShareNameDialog(const std::string& defaultName, const std::string& extension, const QWidget* messagesFrom = nullptr,
                  QWidget* parent = nullptr);
  QLineEdit* nameField() const { return field_; }
  MarkerDialogFrame* frame() const { return frame_; }

 private:
  QLineEdit* field_ = nullptr;
  MarkerDialogFrame* frame_ = nullptr;
};

// Shows the dialog; completes with the entered text, none when cancelled.
QCoro::Task<std::optional<std::string>> showShareNameDialog(const QWidget* context, std::string defaultName,
                                                            std::string extension);

// The name to share under: the entered text trimmed, the default name for an
// empty entry, none when cancelled.
std::optional<std::string> shareNameFromAnswer(const std::optional<std::string>& answer,
                                               const std::string& defaultName);
// Asks for the name with showShareNameDialog and answers shareNameFromAnswer.
QCoro::Task<std::optional<std::string>> askShareName(const QWidget* context, std::string defaultName,
                                                     std::string extension);

}  // namespace orvane::map
