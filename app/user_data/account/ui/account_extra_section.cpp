/*
 * Stacks the linked identities and, with a user signed in, the setup card in one column without
 * margins, returned without a parent.
 */
#include "user_data/account/ui/account_extra_section.h"

#include <QVBoxLayout>
#include <QWidget>

#include "user_data/account/account_service.h"
#include "user_data/account/ui/account_setup_card.h"
#include "user_data/account/ui/linked_identities_section.h"

namespace orvane::user_data {

QWidget* accountExtraSection(AccountService& account, bool enabled) {
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("accountExtraSection"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new LinkedIdentitiesSection(account, enabled));
  // The session is read once, while building, so the card's presence does not follow a later
  // sign-in or sign-out.
  if (account.currentUser()) column->addWidget(new AccountSetupCard(account, enabled));
  return section;
}

}  // namespace orvane::user_data
