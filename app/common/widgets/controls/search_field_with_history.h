#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>
#include <QTimer>
#include <QWidget>

class QCompleter;
class QLineEdit;
class QStringListModel;
class QToolButton;

namespace orvane::common::inline widgets {

// A search field that reports its text `delay` after the last keystroke and
// offers the searches made before (the last twelve, newest first, kept under
// `historyKey` as a list of texts). A search enters the history when the
// user presses Enter or leaves the field with a text.
class SearchFieldWithHistory : public QWidget {
 public:
  struct Options {
    QString hint{};
    QString clearTooltip{};
    std::string historyKey{};
    int delayMs = 300;
    std::function<void(const QString&)> onChanged{};
  };

  explicit SearchFieldWithHistory(Options options, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  // Sets the text without reporting it.
  void setText(const QString& text);
  std::vector<std::string> history() const;

 private:
  void remember();

  Options options_;
  QLineEdit* field_ = nullptr;
  QToolButton* clear_ = nullptr;
  QStringListModel* historyModel_ = nullptr;
  QTimer delay_;
};

}  // namespace orvane::common::widgets
