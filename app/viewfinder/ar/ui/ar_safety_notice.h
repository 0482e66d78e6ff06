#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>

class QAbstractButton;
class QCheckBox;

namespace orvane::viewfinder {

// The preference that keeps the AR safety notice away once the user chose
// so; only ever written true, a missing value means false.
inline constexpr const char* kSuppressArSafetyWarningKey = "suppressArSafetyWarning";
// The HarmonyOS host channel that keeps the choice on that platform too.
inline constexpr const char* kHarmonyActionsChannel = "orvanelive/harmony_actions";

// Set for the rest of the process when the user closes the notice with
// "do not show again" ticked; the AR view consults it before the preference.
bool arSafetyWarningSuppressed();
// Clears the flag, as at the start of a process (tests).
void resetArSafetyWarningSuppressedForTesting();

// The AR safety and privacy notice: a card of at most 380 px whose message
// scrolls when the window is too small, with the title and warning icon, the
// message, a "do not show again" row (a tap anywhere on it flips the box),
// and the Privacy Policy and Close buttons side by side. Privacy Policy opens
// the policy over it; Close runs close().
class ArSafetyNotice : public QWidget {
 public:
  static constexpr int kMaxWidth = 380;

  // Texts are read through `textContext`, the view it opens over.
  explicit ArSafetyNotice(const QWidget* textContext, QWidget* parent = nullptr);

  bool doNotShowAgain() const { return doNotShowAgain_; }
  void setDoNotShowAgain(bool value);

  QWidget* doNotShowAgainRow() const { return row_; }
  QCheckBox* doNotShowAgainBox() const { return box_; }
  QAbstractButton* privacyButton() const { return privacy_; }
  QAbstractButton* closeButton() const { return close_; }

  // With "do not show again" on: sets the process flag and waits for the
  // preference to be written. Then marks the notice as no longer showing and
  // acknowledged for this run, and closes the sheet it stands in when it is
  // still shown. Never fails.
  QCoro::Task<> close();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool doNotShowAgain_ = false;
  QWidget* row_ = nullptr;
  QCheckBox* box_ = nullptr;
  QAbstractButton* privacy_ = nullptr;
  QAbstractButton* close_ = nullptr;
};

// Writes true to "suppressArSafetyWarning" (and on HarmonyOS asks the host
// to keep it); a write that does not take or throws, and a failing host
// call, are logged. Never fails.
QCoro::Task<> persistArSafetyWarningSuppressed();

// The AR view's turn to show the notice: in AR mode, when it is neither
// acknowledged, showing nor already scheduled, it is scheduled after the
// current frame; then it is skipped when the user chose never to see it
// again (the process flag, the preference, on HarmonyOS the host), else it
// is marked as showing and opened over `context`.
void scheduleArSafetyNotice(QWidget* context);

}  // namespace orvane::viewfinder
