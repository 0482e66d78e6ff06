#pragma once

#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;

namespace orvane::root {

// The full-screen notice shown before the user has accepted the privacy
// terms: the application's mark and name, the notice, a link to the full
// policy, "Accept" and "Cancel", which quits the application. Its texts are
// read when it is first shown, in the view tree of its messages, and again
// whenever those messages change.
class PrivacyConsentScreen : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> accept;
    std::function<void()> openPolicy;
    // Quits the application with exit code 0.
    std::function<void()> quit;
  };

  explicit PrivacyConsentScreen(Actions actions, QWidget* parent = nullptr);

  QAbstractButton* acceptButton() const { return accept_; }
  QAbstractButton* policyButton() const { return policy_; }
  QAbstractButton* cancelButton() const { return cancel_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void build();
  void setTexts();

  Actions actions_;
  QAbstractButton* accept_ = nullptr;
  QAbstractButton* policy_ = nullptr;
  QAbstractButton* cancel_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* body_ = nullptr;
};

}  // namespace orvane::root
