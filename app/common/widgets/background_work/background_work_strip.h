#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <optional>
#include <set>
#include <string>

#include "common/state/background_work_centre.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QTimer;

namespace orvane::common::inline widgets {

using BackgroundWorkOwners = std::set<BackgroundWorkOwner>;

// A thin progress line: the fraction done, or a sweeping bar when none is
// known; the track in the border colour at `trackOpacity`, the bar in accent.
class BackgroundWorkProgressLine : public QWidget {
 public:
  BackgroundWorkProgressLine(std::optional<double> progress, int height, double trackOpacity, QWidget* parent = nullptr);
  std::optional<double> progress() const { return progress_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::optional<double> progress_;
  double trackOpacity_;
  QTimer* sweep_ = nullptr;
};

// The close button of a cancellable activity: runs the activity's cancel
// callback and then marks it canceled (keeping its last message). Without a
// callback a tap does nothing; a callback that throws leaves it running.
class ActivityCancelButton : public QAbstractButton {
 public:
  explicit ActivityCancelButton(std::string id, BackgroundWorkCentre& centre = BackgroundWorkCentre::instance(),
                                QWidget* parent = nullptr);
  const std::string& activityId() const { return id_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Texts are read once the button sits in a view tree that provides them.
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void applyTexts();
  void cancel();
  std::string id_;
  BackgroundWorkCentre& centre_;
};

// The one-line strip naming the most important running activity of a
// surface ("… +2 more" when others run too); a tap opens the background work
// sheet for the same owners. At most 360 × 42.
class BackgroundWorkStrip : public QAbstractButton {
 public:
  static constexpr int kMaxWidth = 360;
  static constexpr int kHeight = 42;

  BackgroundWorkStrip(BackgroundWorkOwners owners, BackgroundWorkEntry first, int furtherCount,
                      BackgroundWorkCentre& centre = BackgroundWorkCentre::instance(), QWidget* parent = nullptr);

  QLabel* textLabel() const { return text_; }
  BackgroundWorkProgressLine* progressLine() const { return line_; }
  ActivityCancelButton* cancelButton() const { return cancel_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Texts are read once the strip sits in a view tree that provides them.
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void applyTexts();
  BackgroundWorkOwners owners_;
  BackgroundWorkCentre& centre_;
  std::string message_;
  int furtherCount_;
  QLabel* text_ = nullptr;
  BackgroundWorkProgressLine* line_ = nullptr;
  ActivityCancelButton* cancel_ = nullptr;
};

// The strip as a host shows it: the first running activity of `owners`, or
// an empty box of no size while none runs; rebuilt on every notification of
// the centre. The viewfinder places it centred at the top of its overlay.
class BackgroundWorkStripHost : public QWidget {
 public:
  explicit BackgroundWorkStripHost(BackgroundWorkOwners owners,
                                   BackgroundWorkCentre& centre = BackgroundWorkCentre::instance(),
                                   QWidget* parent = nullptr);
  BackgroundWorkStrip* strip() const { return strip_; }

 private:
  void rebuild();
  BackgroundWorkOwners owners_;
  BackgroundWorkCentre& centre_;
  BackgroundWorkStrip* strip_ = nullptr;
  platform::ListenerHandle listening_;
};

// The running activities of `owners` in the centre's order.
std::vector<BackgroundWorkEntry> runningActivitiesOf(const BackgroundWorkCentre& centre,
                                                     const BackgroundWorkOwners& owners);

}  // namespace orvane::common::widgets
