/*
 * Passes the provider page's questions on to the common question dialog, moving the texts along
 * and handing back its task.
 */
#include "map/engines/providers/ui/credential_question_dialog.h"

#include "common/widgets/dialogs/question_dialog.h"

namespace orvane::map {

QCoro::Task<bool> askCredentialQuestion(const QWidget* context, const char* name, QString title, QString body,
                                        QString yes) {
  return common::askQuestion(context, name, std::move(title), std::move(body), std::move(yes));
}

}  // namespace orvane::map
