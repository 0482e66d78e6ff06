#pragma once

#include <QWidget>
#include <memory>

#include "common/widgets/controls/queued_call.h"
#include "planning/skyglow/skyglow_card_state.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class SkyglowDomeCard;

// The skyglow card of the card list: the dome card driven by its state. Once
// first shown it loads the dome of the planning place; it reloads when the
// place moves 0.02 degrees or more, is built again when the sky brightness
// or the planning time changes, and its refresh button reloads with force
// (the result becomes the app-wide current dome). Listens while it lives.
class SkyglowCardView : public QWidget {
 public:
  explicit SkyglowCardView(QWidget* parent = nullptr);

  const SkyglowCardState& state() const { return *state_; }
  SkyglowDomeCard* card() const { return card_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();

  std::shared_ptr<SkyglowCardState> state_ = std::make_shared<SkyglowCardState>();
  SkyglowDomeCard* card_ = nullptr;
  bool started_ = false;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
  platform::ListenerHandle placeListener_;
  platform::ListenerHandle brightnessListener_;
  platform::ListenerHandle clockListener_;
  platform::ListenerHandle issuesListener_;
};

}  // namespace orvane::planning
