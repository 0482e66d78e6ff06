#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <optional>

class QPushButton;

namespace orvane::home {

// The sheet that offers a camera height saved earlier for the camera pin's
// spot: the saved and the current height (metres, shown in the user's
// units) with a button to keep the current one and one to use the saved one.
// Closes its route with true (use the saved height) or false (keep).
class SavedHeightPrompt : public QWidget {
 public:
  SavedHeightPrompt(const QWidget* messagesFrom, double savedHeight, double currentHeight, QWidget* parent = nullptr);

  QPushButton* keepButton() const { return keep_; }
  QPushButton* useButton() const { return use_; }

 private:
  QPushButton* keep_ = nullptr;
  QPushButton* use_ = nullptr;
};

// Shows the prompt as a bottom sheet over `context`: true uses the saved
// height, false keeps the current one, none when dismissed.
QCoro::Task<std::optional<bool>> askSavedHeight(const QWidget* context, double savedHeight, double currentHeight);

}  // namespace orvane::home
