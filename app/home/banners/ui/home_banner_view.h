#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"

class QLabel;
class QHBoxLayout;

namespace orvane::home {

class HomeBannerCenter;

// Shows the top banner of a banner centre. While the centre holds the
// attention state the banner is open: icon, title, message and action
// buttons; otherwise only its icon and title show. The handle at its end
// dismisses the top banner while it is open and opens it (raises the
// attention) otherwise. Hidden while the centre holds no banner; rebuilt
// whenever the centre notifies.
class HomeBannerView : public QWidget {
 public:
  explicit HomeBannerView(HomeBannerCenter& center, QWidget* parent = nullptr);

  // The id of the banner shown, or empty.
  const std::string& shownId() const { return shownId_; }
  // The action buttons in order, for tests.
  QList<QWidget*> actionButtons() const;
  // The handle that dismisses or opens the banner.
  QWidget* handle() const { return handle_; }
  // Whether the banner is shown open (message and actions visible).
  bool isOpen() const { return open_; }

  QSize sizeHint() const override;

  // Shows the top banner again, reading its texts anew (after a change of
  // the interface language).
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

  HomeBannerCenter& center_;
  platform::ListenerHandle centerListener_;
  std::string shownId_;
  QLabel* icon_;
  QLabel* title_;
  QLabel* message_;
  QHBoxLayout* actions_;
  QWidget* handle_;
  bool open_ = false;
};

}  // namespace orvane::home
