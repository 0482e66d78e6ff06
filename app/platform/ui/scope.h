#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>

class QWidget;

namespace orvane::platform::ui {

// Scopes: objects that a widget makes visible to itself and to every widget
// below it in the parent chain, found by type from anywhere beneath. This is
// how views reach what encloses them (the app navigator, a layout override, a
// sheet scope, shared sky positions) without passing it through every
// constructor:
//
//   provideScope(workspace, &layoutOverride);            // the provider
//   auto* layout = findScope<LayoutOverride>(button);    // any descendant
//
// One object per type and provider; the nearest provider wins. Lookups walk
// parentWidget(), so a widget must be parented before it looks anything up
// (not in its constructor before setParent). UI thread only.

namespace detail {
void setScope(QWidget* provider, std::type_index type, std::shared_ptr<void> object);
void clearScope(QWidget* provider, std::type_index type);
void* findScope(const QWidget* from, std::type_index type, bool outermost);
}  // namespace detail

// Makes `scope` visible below `provider`, replacing the provider's object of
// that type. Not owning: the object outlives the provider or is withdrawn first
// (a widget that provides itself withdraws in its destructor).
template <typename T>
void provideScope(QWidget* provider, T* scope) {
  detail::setScope(provider, typeid(T), std::shared_ptr<void>(std::shared_ptr<void>{}, scope));
}

// The same, owning: the provider keeps `scope` alive until it is replaced,
// withdrawn or the provider dies. Returns the object.
template <typename T>
T& provideScope(QWidget* provider, std::shared_ptr<T> scope) {
  T& object = *scope;
  detail::setScope(provider, typeid(T), std::move(scope));
  return object;
}

// Removes the provider's object of type T, if any.
template <typename T>
void withdrawScope(QWidget* provider) {
  detail::clearScope(provider, typeid(T));
}

// The T of the nearest provider among `from` and its ancestors, or nullptr.
template <typename T>
T* findScope(const QWidget* from) {
  return static_cast<T*>(detail::findScope(from, typeid(T), false));
}

// The T of the outermost provider (nearest the window), or nullptr.
template <typename T>
T* findOutermostScope(const QWidget* from) {
  return static_cast<T*>(detail::findScope(from, typeid(T), true));
}

}  // namespace orvane::platform::ui
