#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// A view rebuilt every half second while it exists: each build calls the
// builder with whether the current pass shoot run is capturing, and the
// built view replaces the last one. The ticks run on the animation clock.
class TickingBuilder : public QWidget {
 public:
  using Builder = std::function<QWidget*(bool capturing, QWidget* parent)>;
  explicit TickingBuilder(Builder builder, QWidget* parent = nullptr);

  void rebuild();
  QWidget* content() const { return content_; }

 private:
  void scheduleTick();

  Builder builder_;
  QWidget* content_ = nullptr;
  std::optional<platform::ListenerHandle> ticker_;
};

}  // namespace orvane::aerospace
