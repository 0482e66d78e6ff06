#include "common/widgets/dialogs/app_tooltip.h"

#include <QHelpEvent>
#include <QObject>
#include <QToolTip>
#include <QWidget>

#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

namespace {

// Decides at hover time, so a scope provided after the child was built counts.
class TooltipRouter : public QObject {
 public:
  TooltipRouter(QWidget* child, QString message) : QObject(child), message_(std::move(message)) {}

  void setMessage(QString message) { message_ = std::move(message); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    auto* child = static_cast<QWidget*>(watched);
    const QPoint globalPos = static_cast<QHelpEvent*>(event)->globalPos();
    if (auto* scope = platform::ui::findScope<AppTooltipScope>(child)) {
      scope->showTooltip(child, message_, globalPos);
    } else {
      QToolTip::showText(globalPos, message_, child);
    }
    return true;
  }

 private:
  QString message_;
};

}  // namespace

void setAppTooltip(QWidget* child, const QString& message) {
  child->setToolTip(message);  // accessibility and Qt's own checks read it
  for (QObject* object : child->children()) {
    if (auto* router = dynamic_cast<TooltipRouter*>(object)) {
      router->setMessage(message);
      return;
    }
  }
  child->installEventFilter(new TooltipRouter(child, message));
}

}  // namespace orvane::common::widgets
