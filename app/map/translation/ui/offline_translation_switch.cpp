/*
 * Shows a settings row whose toggle mirrors the engine's enabled flag and asks the engine to
 * change it. The constructor leaves the row hidden and starts a detached wait for the engine;
 * build then adds the widgets, subscribes to the flag and shows the row. refresh redraws from the
 * engine's own state, both on notification and after a failed change. The detached coroutines hold
 * a weak pointer to alive_, which expires with the widget, and test it before touching the view
 * after a wait.
 */
#include "map/translation/ui/offline_translation_switch.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/translation/core/offline_language_code.h"
#include "map/translation/offline_translation_engine.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::map {

OfflineTranslationSwitch::OfflineTranslationSwitch(OfflineTranslationEngine& engine, QWidget* parent)
    : QWidget(parent), engine_(engine) {
  setObjectName("offlineTranslationSwitch");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 16, 8);
  row->setSpacing(12);
  hide();
  platform::runDetached([](OfflineTranslationSwitch* view, std::weak_ptr<bool> alive) -> QCoro::Task<> {
    OfflineTranslationEngine& engine = view->engine_;
    try {
      co_await engine.ensureInitialized();
    } catch (const std::exception& error) {
      // An engine that cannot start has no switch to show.
      platform::logLine(std::string("[translation] the offline engine did not start: ") + error.what());
    }
    // Reached after a failed start too: build returns early when the engine has no catalogue, and
    // the row stays hidden.
    if (alive.lock()) view->build();
  }(this, alive_));
}

OfflineTranslationSwitch::~OfflineTranslationSwitch() { *alive_ = false; }

void OfflineTranslationSwitch::build() {
  const std::string locale = common::appLocalizationsOf(this)->localeName();
  const TranslationModelCatalog* catalog = engine_.catalog();
  if (catalog == nullptr || !catalog->hasLanguage(offlineLanguageCode(locale))) return;
  auto* row = static_cast<QHBoxLayout*>(layout());
  icon_ = common::iconLabel("translate", 22, QColor(), this);
  row->addWidget(icon_);
  row->addWidget(common::themedLabel(common::viewMessage(this, "community_translation_offline_title"), this, 1.0, 500,
                                     QColor(), false),
                 1);
  switch_ = new common::CompactSwitch(engine_.isEnabled(), [this](bool) {
    // The wanted value is the opposite of the engine's state, not the callback's argument, so a
    // toggle that is out of step cannot ask for the state already in force.
    const bool wanted = !engine_.isEnabled();
    platform::runDetached([](OfflineTranslationSwitch* view, std::weak_ptr<bool> alive, bool value) -> QCoro::Task<> {
      OfflineTranslationEngine& engine = view->engine_;
      try {
        co_await engine.setEnabled(value);
      } catch (const std::exception&) {
        if (alive.lock()) {
          common::showSnackMessage(view, common::viewMessage(view, "community_translation_retry_offline"));
          // The toggle may show a position the engine did not take; this puts it back.
          view->refresh();
        }
      }
    }(this, alive_, wanted));
  }, this);
  switch_->setObjectName("offlineTranslationToggle");
  row->addWidget(switch_);
  listener_ = engine_.enabled().addListener([this] { refresh(); });
  // The icon was made with a default colour; this first call gives it the one for the current
  // state.
  refresh();
  show();
}

void OfflineTranslationSwitch::refresh() {
  if (switch_ == nullptr) return;
  const auto& colors = platform::ui::Theme::application().colors();
  const bool on = engine_.isEnabled();
  switch_->setOn(on);
  icon_->setPixmap({});
  delete icon_;
  icon_ = common::iconLabel("translate", 22, on ? colors.accent : colors.dimText, this);
  // Position 0 keeps the new icon before the label and the toggle; addWidget would append it at
  // the end.
  static_cast<QHBoxLayout*>(layout())->insertWidget(0, icon_);
}

}  // namespace orvane::map
