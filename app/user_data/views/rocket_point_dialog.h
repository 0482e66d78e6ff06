#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include <qcoro/qcorotask.h>

class QLabel;

namespace orvane::user_data {

// What the rocket-trajectory layer knows of a tapped point of a drawn ascent.
struct RocketPointFields {
  std::string title{};            // the launch's title
  double secondsAfterLaunch = 0;  // since lift-off; 0 when the layer has none
  double heightKm = 0;            // 0 when the layer has none
  std::string confidenceText{};   // how the trajectory was obtained, as shown
  bool provisional = false;       // provisional and numerical estimates
};

// Elapsed time as hours (not padded), minutes and seconds, rounded to whole
// seconds: 125 s gives "0:02:05", 59.5 s "0:01:00". A value that is not
// finite counts as 0; a negative one keeps its sign in front.
std::string formatElapsedAfterLaunch(double seconds);

// The column under the title: the confidence text, the time after lift-off,
// the height and, for estimated profiles, the note that they are not
// observed data.
class RocketPointDetails : public QWidget {
  Q_OBJECT

 public:
  // `context` provides the messages (the widget the dialog is shown over).
  RocketPointDetails(const RocketPointFields& fields, const QWidget* context, QWidget* parent = nullptr);

  QString timeText() const;
  QString heightText() const;
  // Empty without the provisional note.
  QString noteText() const;

 private:
  QLabel* time_ = nullptr;
  QLabel* height_ = nullptr;
  QLabel* note_ = nullptr;
};

// The dialog about a tapped point of a rocket's drawn ascent: the launch's
// title, the scrolling details and one Close action that closes its route.
class RocketPointDialog : public QWidget {
  Q_OBJECT

 public:
  RocketPointDialog(const RocketPointFields& fields, const QWidget* context, QWidget* parent = nullptr);

  QString titleText() const;
  RocketPointDetails* details() const { return details_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* title_ = nullptr;
  RocketPointDetails* details_ = nullptr;
};

// Shows the dialog over `context`'s navigator; ends when it is closed.
QCoro::Task<> showRocketPointDialog(const QWidget* context, RocketPointFields fields);

}  // namespace orvane::user_data
