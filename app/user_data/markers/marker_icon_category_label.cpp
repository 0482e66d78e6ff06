#include "user_data/markers/marker_icon_category_label.h"

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"

namespace orvane::user_data {

QString markerIconCategoryLabel(const QObject* messagesFrom, MarkerIconCategory category) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(messagesFrom));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(messagesFrom));
  switch (category) {
    case MarkerIconCategory::general:
      return common::qStr(texts.udlCategoryGeneral());
    case MarkerIconCategory::camera:
      return common::qStr(cards.textCamera());
    case MarkerIconCategory::terrain:
      return common::qStr(cards.textTerrain());
    case MarkerIconCategory::building:
      return common::qStr(texts.udlCategoryBuilding());
    case MarkerIconCategory::travel:
      return common::qStr(texts.udlCategoryTravel());
    case MarkerIconCategory::nature:
      return common::qStr(texts.udlCategoryNature());
    case MarkerIconCategory::other:
      break;
  }
  return common::qStr(texts.udlCategoryOther());
}

}  // namespace orvane::user_data
