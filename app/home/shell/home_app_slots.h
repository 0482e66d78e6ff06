#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace orvane::home {

// A process-wide slot that the home page fills while it lives. Holding
// nothing means there is no home page: its users fall back to their own
// context or do nothing. An owner clears the slot only while it still holds
// that owner's handler, compared by identity, so an older page's end never
// empties a newer page's slot. UI thread only.
template <typename Signature>
class HeldSlot {
 public:
  using Handler = std::function<Signature>;
  // The identity an owner keeps to clear its own handler later.
  using Token = std::shared_ptr<const Handler>;

  // Puts `handler` into the slot, replacing any other; answers its identity.
  Token fill(Handler handler) {
    held_ = std::make_shared<const Handler>(std::move(handler));
    return held_;
  }
  // Empties the slot when it still holds `token`'s handler; answers whether it did.
  bool clearIfHeld(const Token& token) {
    if (token == nullptr || held_ != token) return false;
    held_.reset();
    return true;
  }
  bool holds(const Token& token) const { return token != nullptr && held_ == token; }
  bool empty() const { return held_ == nullptr; }
  // The handler, or nullptr while the slot is empty. Callers copy the
  // shared pointer before calling so that a handler clearing its own slot
  // stays alive for the call.
  Token current() const { return held_; }

 private:
  Token held_;
};

// A saved pin height offered to the user against the current one, metres.
struct SavedHeightOffer {
  double savedHeight = 0;
  double currentHeight = 0;
};

// Where dialogs and sheets shown from `context` go while the home page shows
// two panes: the focused pane's view; nothing lets the caller use its own.
HeldSlot<QWidget*(const QWidget* context)>& focusedPaneContextResolver();
// A view on the home map (the map pane, else the home page).
HeldSlot<QWidget*()>& homeMapContextGetter();
// Brings the map into view (closing the viewfinder when it hides the map)
// and answers a view on it, or nothing when the home page went meanwhile.
HeldSlot<QCoro::Task<QWidget*>()>& showHomeMapContext();
// Tells the user that the scene height now comes from a marker: height in
// metres and the marker's title.
HeldSlot<void(double heightMetres, std::string markerTitle)>& sceneHeightFromMarkerNotice();
// Asks whether to use a saved pin height: true uses it, false keeps the
// current one, nothing when dismissed or without a page to ask on.
HeldSlot<QCoro::Task<std::optional<bool>>(SavedHeightOffer offer)>& savedHeightPromptHandler();
// Saves the working session into the active plan.
HeldSlot<QCoro::Task<>()>& saveSessionHook();
// The view whose map the automatic 3D ground reads, and the ground lookup
// (metres above sea level, or nothing) at a WGS-84 point.
HeldSlot<QWidget*()>& autoGroundContextGetter();
HeldSlot<QCoro::Task<std::optional<double>>(double latitude, double longitude)>& autoGroundLookup();
// Resets the working session's undo history (the restored session is no
// undo step).
HeldSlot<void()>& sceneHistoryReset();

}  // namespace orvane::home
