#include "root/startup/install_l10n.h"

#include "common/l10n/ports.h"
#include "root/locales/message_classes.h"

namespace orvane::root {

void installL10nPorts() { common::l10nCataloguesPort.fill({.resolveCardsLocale = &lookupCardMessages}); }

}  // namespace orvane::root
