#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/core/listener_handle.h"

class QLineEdit;
class QToolButton;

namespace orvane::common::inline widgets {

// A search field that reports its text `delayMs` after the last change, and
// at once on Enter, on the clear button, on a pick from its history and when
// it loses focus with a report still pending. It remembers the searches made
// (entered, picked, or left in the field when it loses focus): the last
// twelve, newest first, kept under `historyKey` as a list of texts, and
// offers them in a menu as wide as the field from its history button
// ("Recent searches").
class SearchFieldWithHistory : public QWidget {
 public:
  struct Options {
    QString hint{};
    QString clearTooltip{};
    std::string historyKey{};
    int delayMs = 300;
    std::function<void(const QString&)> onChanged{};
    // The caller draws the field's look: a dim close icon clears, and the
    // history button shows only once there is a history.
    bool ownLook = false;
  };

  explicit SearchFieldWithHistory(Options options, QWidget* parent = nullptr);
  ~SearchFieldWithHistory() override;

  QLineEdit* field() const { return field_; }
  QToolButton* clearButton() const { return clear_; }
  QToolButton* historyButton() const { return historyButton_; }
  // Sets the text without reporting it.
  void setText(const QString& text);
  // The remembered searches, newest first.
  const std::vector<std::string>& history() const { return history_; }

  // Opens the menu of past searches under the field, or closes it when open.
  void toggleHistoryMenu();
  // The open menu of past searches; none while closed.
  QMenu* historyMenu() const { return menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void report(const QString& text);
  void remember(const QString& text);
  void pick(const QString& entry);
  void followText();

  Options options_;
  QLineEdit* field_ = nullptr;
  QToolButton* clear_ = nullptr;
  QToolButton* historyButton_ = nullptr;
  QPointer<QMenu> menu_;
  std::vector<std::string> history_;
  platform::ListenerHandle pending_;
};

}  // namespace orvane::common::widgets
