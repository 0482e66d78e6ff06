#include "viewfinder/overlays/ui/overlay_menu_rows.h"

#include <QEvent>

#include "common/l10n/view_message.h"
#include "platform/ui/opacity_fade.h"
#include "platform/ui/scope.h"
#include "viewfinder/overlays/overlay_preferences.h"

namespace orvane::viewfinder {
namespace {

// Takes every pointer event over the row it covers.
class PointerShield : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        event->accept();
        return true;
      default:
        return QWidget::event(event);
    }
  }
};

}  // namespace

OverlayPinTooltipScope::OverlayPinTooltipScope(std::optional<QString> pinTooltip, QWidget* content, QWidget* parent)
    : QWidget(parent), pinTooltip_(std::move(pinTooltip)), content_(content) {
  setObjectName(QStringLiteral("overlayPinTooltipScope"));
  platform::ui::provideScope(this, this);
  if (content_ != nullptr) content_->setParent(this);
}

OverlayPinTooltipScope::~OverlayPinTooltipScope() { platform::ui::withdrawScope<OverlayPinTooltipScope>(this); }

void OverlayPinTooltipScope::setPinTooltip(std::optional<QString> pinTooltip) {
  if (pinTooltip == pinTooltip_) return;
  pinTooltip_ = std::move(pinTooltip);
  listeners_.notify();
}

void OverlayPinTooltipScope::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (content_ != nullptr) content_->setGeometry(rect());
}

OverlayPinTooltipScope* pinTooltipScopeOf(const QWidget* view) {
  return platform::ui::findScope<OverlayPinTooltipScope>(view);
}

QString overlayPinTooltip(const QWidget* pinButton) {
  if (const OverlayPinTooltipScope* scope = pinTooltipScopeOf(pinButton); scope != nullptr && scope->pinTooltip()) {
    return *scope->pinTooltip();
  }
  return common::viewMessage(pinButton,
                             OverlayPreferences::instance().arMode ? "ar_pin_to_ar" : "compass_pin_to_compass");
}

OverlayRowAvailability::OverlayRowAvailability(bool available, QWidget* row, QWidget* parent)
    : QWidget(parent), available_(available), row_(row) {
  setObjectName(QStringLiteral("overlayRowAvailability"));
  row_->setParent(this);
  if (available_) return;
  platform::ui::setFadeOpacity(row_, kUnavailableOpacity);
  shield_ = new PointerShield(this);
  shield_->setObjectName(QStringLiteral("overlayRowShield"));
  shield_->raise();
}

QSize OverlayRowAvailability::sizeHint() const { return row_->sizeHint(); }

QSize OverlayRowAvailability::minimumSizeHint() const { return row_->minimumSizeHint(); }

void OverlayRowAvailability::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  row_->setGeometry(rect());
  if (shield_ != nullptr) shield_->setGeometry(rect());
}

}  // namespace orvane::viewfinder
