#include "common/widgets/lists/group_color_scope.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

namespace orvane::common::inline widgets {
namespace {

constexpr const char* kProperty = "orvaneGroupColor";

}  // namespace

QEvent::Type groupColorChangedEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void setGroupColor(QWidget* scope, const QColor& colour) {
  const QVariant before = scope->property(kProperty);
  if (before.isValid() && before.value<QColor>() == colour) return;
  scope->setProperty(kProperty, colour);
  for (QWidget* inside : scope->findChildren<QWidget*>()) {
    QEvent changed(groupColorChangedEvent());
    QCoreApplication::sendEvent(inside, &changed);
  }
}

std::optional<QColor> groupColorOf(const QWidget* widget) {
  for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
    const QVariant colour = at->property(kProperty);
    if (colour.isValid()) return colour.value<QColor>();
  }
  return std::nullopt;
}

}  // namespace orvane::common::widgets
