#pragma once

#include <QWidget>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::viewfinder {

// "AR uses current location": the my-location icon and the text, both at
// 0.72 × the body size in the accent colour, the text on at most two lines.
class ArCurrentLocationNotice : public QWidget {
 public:
  explicit ArCurrentLocationNotice(QWidget* parent = nullptr);

  QLabel* textLabel() const { return text_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // One line while the text fits beside the icon, else two.
  void fitText();

  QLabel* text_ = nullptr;
  int iconSize_ = 0;
};

// The AR overlay's header: the planning date in the user's long date format
// (1.3 × the body size, semi-bold, at most two lines) and below it, while
// arUsesCurrentLocation() holds, the current-location notice. Its texts are
// scaled down to fit a header narrower than they need.
class ArDateHeader : public QWidget {
 public:
  explicit ArDateHeader(base::DateTime date, QWidget* parent = nullptr);

  // Shows another date.
  void setDate(base::DateTime date);

  QLabel* dateLabel() const { return date_; }
  ArCurrentLocationNotice* locationNotice() const { return notice_; }
  // The factor the texts are drawn at to fit, 1 when they fit.
  double fitScale() const { return fitScale_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyTexts();
  void followLocationSource();
  void fitToWidth();

  base::DateTime dateTime_;
  QLabel* date_ = nullptr;
  ArCurrentLocationNotice* notice_ = nullptr;
  double fitScale_ = 1;
  platform::ListenerHandle locationListening_;
};

}  // namespace orvane::viewfinder
