#pragma once

#include <QList>
#include <QObject>

namespace orvane::testing {

// The descendants of `root` of a widget class that has no meta-object of its
// own (no Q_OBJECT): findChildren would take every QWidget for one of them.
template <typename T>
QList<T*> childrenOfType(const QObject* root) {
  QList<T*> found;
  for (QObject* child : root->findChildren<QObject*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) found << typed;
  }
  return found;
}

// The first such descendant, or null.
template <typename T>
T* childOfType(const QObject* root) {
  const QList<T*> found = childrenOfType<T>(root);
  return found.isEmpty() ? nullptr : found.front();
}

}  // namespace orvane::testing
