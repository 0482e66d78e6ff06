#pragma once

#include <QWidget>
#include <functional>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// Ties a callback to a listenable for as long as the view is shown; it shows
// only its child. A new listenable moves the callback over to it; a new
// callback with the same listenable is not attached anew.
class ListenerAttachment : public QWidget {
 public:
  ListenerAttachment(platform::Listenable* listenable, std::function<void()> callback, QWidget* child,
                     QWidget* parent = nullptr);

  void setListenable(platform::Listenable* listenable, std::function<void()> callback);
  bool attached() const { return handle_.active(); }
  QWidget* child() const { return child_; }

  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void attach();

  platform::Listenable* listenable_;
  std::function<void()> callback_;
  QWidget* child_;
  platform::ListenerHandle handle_;
};

}  // namespace orvane::map
