#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::home {

// The controls that stand for features, registered under dotted identifiers
// (the catalogue's ids, "home.menu_button", "card.<tool card>", ...), so that
// the feature tour and the feature opener can find, point at and tap them.
// A screen that is not built, or not shown, simply has no anchor. One for the
// process; UI thread.
class FeatureAnchorRegistry {
 public:
  struct Registration {
    QPointer<QWidget> key{};                // the registered control
    std::function<void()> activator{};      // what a tap on it does; may be empty
  };

  static FeatureAnchorRegistry& instance();

  // Registers `control` under `id`, replacing an earlier registration of the id.
  void add(std::string id, QWidget* control, std::function<void()> activator = {});
  // Removes the registration of `id` only when it was made with `control`
  // (a control that moved on to another id leaves its successor in place).
  void remove(std::string_view id, const QWidget* control);
  // The registration of `id`, or nullptr.
  const Registration* find(std::string_view id) const;

  // Forgets every registration (tests).
  void clearForTesting() { registrations_.clear(); }

 private:
  std::map<std::string, Registration, std::less<>> registrations_;
};

// The registry's operations as the tour and the locator call them.
void registerFeatureAnchor(std::string id, QWidget* control, std::function<void()> activator = {});
void unregisterFeatureAnchor(std::string_view id, const QWidget* control);

// The registered control (its view context), or nullptr.
QWidget* featureAnchorContext(std::string_view id);

// The control's box in global screen coordinates; none when the id is not
// registered, the control is gone, has a zero width or height, or it or any
// enclosing widget is hidden (a page of a stack that is not shown, a closed
// sheet).
std::optional<QRect> featureAnchorRect(std::string_view id);

// Runs the registration's activator: false when the id has no registration or
// no activator.
bool activateFeatureAnchor(std::string_view id);

}  // namespace orvane::home
