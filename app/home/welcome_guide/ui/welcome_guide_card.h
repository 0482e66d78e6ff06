#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;

namespace orvane::home {

// What a step card of the welcome guide shows.
struct WelcomeGuideCardInputs {
  QString title;
  QString body;
  int stepIndex = 0;
  int stepCount = 1;
  QString nextLabel;
  QString backLabel;
  bool canGoBack = false;
  std::function<void()> onBack{};
  std::function<void()> onNext{};
};

// The card of one step: at most 420 wide on a surface with corner radius 20
// and a soft shadow; the step dots when there is more than one step (the
// current one 16 wide in the accent, the others 6 wide dimmed), the title at
// 1.3 × the base size in bold, the body at the base size with line height
// 1.35, and a row with the outlined back button (only when it can go back)
// and, at its end, the filled next button.
class WelcomeGuideCard : public QWidget {
 public:
  static constexpr int kMaxWidth = 420;

  explicit WelcomeGuideCard(WelcomeGuideCardInputs inputs, QWidget* parent = nullptr);

  const WelcomeGuideCardInputs& inputs() const { return inputs_; }
  // The step dots row, or null with a single step.
  QWidget* dots() const { return dots_; }
  // The back button, or null when the card cannot go back.
  QAbstractButton* backButton() const { return back_; }
  QAbstractButton* nextButton() const { return next_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  WelcomeGuideCardInputs inputs_;
  QWidget* dots_ = nullptr;
  QAbstractButton* back_ = nullptr;
  QAbstractButton* next_ = nullptr;
};

}  // namespace orvane::home
