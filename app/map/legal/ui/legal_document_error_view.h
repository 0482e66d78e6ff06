#pragma once

#include <QWidget>
#include <functional>

namespace orvane::map {

class ActionTextButton;
}  // namespace orvane::map

class QLabel;

namespace orvane::map {

// What the legal document page shows when its document could not be loaded:
// an error icon, "privacy_load_error" and a "action_refresh" button that runs
// `retry`, centred with 28 pixels at the sides.
class LegalDocumentErrorView : public QWidget {
 public:
  explicit LegalDocumentErrorView(std::function<void()> retry, QWidget* parent = nullptr);

  ActionTextButton* retryButton() const { return retry_; }
  // Reads the texts from the messages above the view; the page calls it once
  // it is placed, and again when the language changes.
  void refreshTexts();

 private:
  QLabel* message_ = nullptr;
  ActionTextButton* retry_ = nullptr;
};

}  // namespace orvane::map
