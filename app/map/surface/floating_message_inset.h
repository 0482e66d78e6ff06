#pragma once

#include <QPointer>
#include <QWidget>

#include "common/widgets/messages/snack_messages.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class HomeMapObstructions;

// Keeps the floating messages shown from inside the home page clear of the
// map's bottom panel: it gives the page the snack bar margins of
// floatingMessageMargins for the map's bottom inset and the window's
// height, and places a message that shows again whenever the inset changes.
// Lives as long as the page; withdraws its margins when it goes.
class FloatingMessageInset {
 public:
  FloatingMessageInset(QWidget* page, HomeMapObstructions& obstructions);
  ~FloatingMessageInset();
  FloatingMessageInset(const FloatingMessageInset&) = delete;
  FloatingMessageInset& operator=(const FloatingMessageInset&) = delete;

  // The margins the page's messages get now.
  QMargins margins() const;

 private:
  QPointer<QWidget> page_;
  HomeMapObstructions& obstructions_;
  common::SnackBarMargins scope_;
  platform::ListenerHandle insetListener_;
};

}  // namespace orvane::map
