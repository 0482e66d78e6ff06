#include "root/markers/marker_category_text.h"

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "root/markers/core/marker_category_label.h"
#include "root/widgets/root_controls.h"

namespace orvane::root {

QString markerCategoryText(const QObject* messagesFrom, std::string_view name) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(messagesFrom));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(messagesFrom));
  switch (markerCategoryLabelOf(name)) {
    case MarkerCategoryLabel::general:
      return qStr(texts.udlCategoryGeneral());
    case MarkerCategoryLabel::terrain:
      return qStr(cards.textTerrain());
    case MarkerCategoryLabel::camera:
      return qStr(cards.textCamera());
    case MarkerCategoryLabel::travel:
      return qStr(texts.udlCategoryTravel());
    case MarkerCategoryLabel::building:
      return qStr(texts.udlCategoryBuilding());
    case MarkerCategoryLabel::nature:
      return qStr(texts.udlCategoryNature());
    case MarkerCategoryLabel::other:
      break;
  }
  return qStr(cards.textCategory());
}

}  // namespace orvane::root
