/*
 * Holds the process's slots through which the home page lends its handlers to other code. Every
 * accessor returns a reference to its own static, so a handler filled through one call is found by
 * later calls.
 */
#include "home/shell/home_app_slots.h"

namespace orvane::home {

// Each slot is made on first use and lives for the process.

HeldSlot<QWidget*(const QWidget* context)>& focusedPaneContextResolver() {
  static HeldSlot<QWidget*(const QWidget*)> slot;
  return slot;
}

// Shares its signature with `autoGroundContextGetter` but not its storage: filling one leaves the
// other empty.
HeldSlot<QWidget*()>& homeMapContextGetter() {
  static HeldSlot<QWidget*()> slot;
  return slot;
}

HeldSlot<QCoro::Task<QWidget*>()>& showHomeMapContext() {
  static HeldSlot<QCoro::Task<QWidget*>()> slot;
  return slot;
}

HeldSlot<void(double heightMetres, std::string markerTitle)>& sceneHeightFromMarkerNotice() {
  static HeldSlot<void(double, std::string)> slot;
  return slot;
}

// The task's optional keeps a dismissal apart from a refusal, so callers must test for a value
// before reading the bool.
HeldSlot<QCoro::Task<std::optional<bool>>(SavedHeightOffer offer)>& savedHeightPromptHandler() {
  static HeldSlot<QCoro::Task<std::optional<bool>>(SavedHeightOffer)> slot;
  return slot;
}

HeldSlot<QCoro::Task<>()>& saveSessionHook() {
  static HeldSlot<QCoro::Task<>()> slot;
  return slot;
}

HeldSlot<QWidget*()>& autoGroundContextGetter() {
  static HeldSlot<QWidget*()> slot;
  return slot;
}

HeldSlot<QCoro::Task<std::optional<double>>(double latitude, double longitude)>& autoGroundLookup() {
  static HeldSlot<QCoro::Task<std::optional<double>>(double, double)> slot;
  return slot;
}

HeldSlot<void()>& sceneHistoryReset() {
  static HeldSlot<void()> slot;
  return slot;
}

}  // namespace orvane::home
