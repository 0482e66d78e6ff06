#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <optional>

#include "common/widgets/messages/toast_card.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/overlay_host.h"

namespace orvane::common::inline widgets {

// A region of the window that shows its own transient messages (a workspace
// pane, a side panel): provided as a scope on the region's widget, it puts
// messages sent from inside the region at the region's bottom, one at a time,
// in the window's top overlay. Origin and size follow the region's widget.
class MessageHost {
 public:
  static constexpr int kMargin = 16;

  // Provides itself on `region` until it goes.
  explicit MessageHost(QWidget* region);
  ~MessageHost();
  MessageHost(const MessageHost&) = delete;
  MessageHost& operator=(const MessageHost&) = delete;

  // The MessageHost of the nearest region enclosing `context`, or nullptr.
  static MessageHost* of(const QWidget* context);

  QWidget* region() const { return region_; }
  // Height at the region's bottom that messages keep clear of (a keyboard, a
  // bottom bar), logical pixels; at most the region's height.
  int bottomInset() const;
  void setBottomInset(int pixels) { bottomInset_ = pixels; }
  bool isActive() const { return active_; }
  void setActive(bool active) { active_ = active; }

  // Shows `content` (taking it) as this region's toast for `duration`,
  // replacing the current one. Nothing when the host is not active or has no
  // size, or when `key` is given, equals the key of the toast showing now.
  void showToast(QWidget* content, std::optional<SnackAction> action, std::optional<QString> key,
                 std::chrono::milliseconds duration = std::chrono::seconds(4));
  // Removes the current toast, if any.
  void removeToast();

  // The toast showing now, or nullptr.
  ToastCard* currentToast() const;
  const std::optional<QString>& currentKey() const { return currentKey_; }

 private:
  QPointer<QWidget> region_;
  int bottomInset_ = 0;
  bool active_ = true;
  platform::ui::OverlayEntry current_;
  platform::ListenerHandle timer_;
  std::optional<QString> currentKey_;
};

}  // namespace orvane::common::widgets
