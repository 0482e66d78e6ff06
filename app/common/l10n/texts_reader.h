#pragma once

#include <QObject>
#include <functional>

namespace orvane::common::inline l10n {

// Keeps the texts of a view in step with the messages above it. A view is
// often built before it stands in the window (the content of a sheet, a page
// built before its route is pushed): texts it looks up then find no messages.
// The reader runs `read` at once, again the first time the view is shown or
// moved under messages when there were none at the last reading, and on
// every language change. Owned by the view.
class TextsReader : public QObject {
 public:
  TextsReader(QObject* view, std::function<void()> read);

  // Reads the texts now, and notes whether messages stood above the view.
  void readNow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QObject* view_;
  std::function<void()> read_;
  bool readUnderMessages_ = false;
};

// Reads `view`'s texts now and whenever they may change (see TextsReader).
void readTextsUnderMessages(QObject* view, std::function<void()> read);

}  // namespace orvane::common::l10n
