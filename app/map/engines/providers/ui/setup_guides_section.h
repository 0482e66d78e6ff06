#pragma once

#include <QWidget>
#include <vector>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace orvane::map {

class ProviderCredentialsStore;
struct ProviderSetupGuide;

// Pushes the page of `guide`, sliding in from the right over 200 ms;
// completes when it is closed.
QCoro::Task<> openSetupGuide(const QWidget* context, const ProviderSetupGuide& guide);

// "How to get a key" on the provider page: a header that folds and unfolds
// the section and, unfolded, an intro and one button per guide shown for
// this device and language. The folded state is read from the store once
// and kept there on every toggle.
class SetupGuidesSection : public QWidget {
 public:
  explicit SetupGuidesSection(ProviderCredentialsStore& store, QWidget* parent = nullptr);

  bool collapsed() const { return collapsed_; }
  void toggle();
  QPushButton* toggleButton() const { return toggle_; }
  const std::vector<QPushButton*>& guideButtons() const { return guideButtons_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refresh();

  ProviderCredentialsStore& store_;
  bool collapsed_;
  QWidget* header_ = nullptr;
  QPushButton* toggle_ = nullptr;
  QWidget* body_ = nullptr;
  std::vector<QPushButton*> guideButtons_;
};

}  // namespace orvane::map
