/*
 * Asks what to do with plans that have no folder and turns the answer into an optional choice.
 * Each button calls finish, which ends the sheet's route with a short JSON value, and
 * askOrphanPlansChoice waits for that value and maps it back. The two functions share the words
 * "recover" and "delete", so a change to one must be made in the other.
 */
#include "user_data/lists/ui/orphan_plans_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/ui/route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

constexpr int kSheetWidth = 480;
// The sheet's width less the two side margins of 24 set in the constructor: 480 - 48 = 432.
constexpr int kTextWidth = kSheetWidth - 48;

}  // namespace

OrphanPlansDialog::OrphanPlansDialog(const QWidget* context, int orphanCount, int folderCount, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("orphanPlansDialog"));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 20);
  column->setSpacing(16);
  auto* text = new QLabel(common::viewMessage(context, "udl_orphan_shots_dialog",
                                              {{"count", std::int64_t{orphanCount}}, {"folders", std::int64_t{folderCount}}}),
                          this);
  text->setObjectName(QStringLiteral("orphanPlansText"));
  text->setWordWrap(true);
  // A fixed width lets the sheet measure the wrapped text's height.
  text->setFixedWidth(kTextWidth);
  column->addWidget(text);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(common::viewMessage(context, "action_cancel"), this);
  cancel->setObjectName(QStringLiteral("orphanPlansCancel"));
  auto* remove = new QPushButton(common::viewMessage(context, "action_delete"), this);
  remove->setObjectName(QStringLiteral("orphanPlansDelete"));
  remove->setStyleSheet(QStringLiteral("color:%1;").arg(colors.statusBad.name()));
  auto* recover = new QPushButton(common::viewMessage(context, "udl_orphan_shots_recover"), this);
  recover->setObjectName(QStringLiteral("orphanPlansRecover"));
  // As the default button, Recover is the one Enter presses in a dialog, so the key does not lead
  // to deletion.
  recover->setDefault(true);
  recover->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:6px;padding:6px 14px;")
                             .arg(colors.accent.name(), colors.accentInk.name()));
  buttons->addWidget(cancel);
  buttons->addWidget(remove);
  buttons->addWidget(recover);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, [this] { finish(std::nullopt); });
  connect(remove, &QPushButton::clicked, this, [this] { finish(OrphanShotsChoice::remove); });
  connect(recover, &QPushButton::clicked, this, [this] { finish(OrphanShotsChoice::recover); });
}

// Does nothing when the sheet has no active route, so clicks that come after the first answer are
// ignored.
void OrphanPlansDialog::finish(std::optional<OrphanShotsChoice> choice) {
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route == nullptr || !route->isActive()) return;
  // Cancel keeps this null, which matches neither word and so reads as no choice.
  nlohmann::json result = nullptr;
  if (choice) result = *choice == OrphanShotsChoice::recover ? "recover" : "delete";
  route->navigator()->removeRoute(*route, std::move(result));
}

QCoro::Task<std::optional<OrphanShotsChoice>> askOrphanPlansChoice(const QWidget* context, int orphanCount,
                                                                   int folderCount) {
  // The page may be deleted before the sheet is built; the pointer then turns null instead of
  // dangling.
  QPointer<const QWidget> asking(context);
  const nlohmann::json answer = co_await common::showAdaptiveSheet(
      context, [asking, orphanCount, folderCount] { return new OrphanPlansDialog(asking, orphanCount, folderCount); },
      true, kSheetWidth);
  if (answer == "recover") co_return OrphanShotsChoice::recover;
  if (answer == "delete") co_return OrphanShotsChoice::remove;
  // Reached on Cancel and for an answer that is neither of the two words.
  co_return std::nullopt;
}

}  // namespace orvane::user_data
