/*
 * Builds a question page with two buttons, shows it as a dialog and turns the result into a bool.
 * Each button hands its answer to the route that holds the page; removing that route ends the
 * dialog, and the waiting coroutine reads the value. Any result that is not a JSON boolean reads
 * as false.
 */
#include "map/engines/ui/china_map_prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// The route is looked up at click time, because the page is built before a dialog holds it.
// Without an active route the click does nothing, so a second click after an answer removes
// nothing.
void answer(QWidget* page, bool switchToChina) {
  platform::ui::Route* route = platform::ui::Route::of(page);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, switchToChina);
}

}  // namespace

QWidget* buildChinaMapPromptPage(const QWidget* context) {
  auto* page = new QWidget();
  page->setObjectName("china_map_first_run");
  page->setMinimumWidth(380);
  page->setMaximumWidth(460);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(12);
  auto* title = new QLabel(common::viewMessage(context, "china_map_first_run_title"), page);
  title->setObjectName("title");
  title->setWordWrap(true);
  title->setFont(Theme::of(context).font(1.2, 700));
  auto* body = new QLabel(common::viewMessage(context, "china_map_first_run_body"), page);
  body->setObjectName("body");
  body->setWordWrap(true);
  column->addWidget(title);
  column->addWidget(body);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  auto* keep = new QPushButton(common::viewMessage(context, "china_map_first_run_keep_google"), page);
  keep->setObjectName("keep_google");
  keep->setFlat(true);
  auto* switchButton = new QPushButton(common::viewMessage(context, "china_map_first_run_switch"), page);
  switchButton->setObjectName("switch_to_china_map");
  switchButton->setDefault(true);
  const QColor accent = Theme::of(context).colors().accent;
  // HexArgb writes the colour as #AARRGGBB, so the accent's alpha reaches the style sheet too.
  switchButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                             " border-radius: 16px; padding: 8px 18px; }")
                                  .arg(accent.name(QColor::HexArgb)));
  // The page is the context object of both connections, so they end with it and the captured
  // pointer is not used afterwards.
  QObject::connect(keep, &QPushButton::clicked, page, [page] { answer(page, false); });
  QObject::connect(switchButton, &QPushButton::clicked, page, [page] { answer(page, true); });
  row->addWidget(keep);
  row->addWidget(switchButton);
  column->addLayout(row);
  return page;
}

QCoro::Task<bool> askChinaMapFirstRun(QWidget* context) {
  QCoro::Task<nlohmann::json> shown =
      common::showAdaptiveDialog([context] { return buildChinaMapPromptPage(context); }, context, false);
  // The type must be tested before get<bool>(), which throws on a null or any other non-boolean
  // value.
  const nlohmann::json result = co_await std::move(shown);
  // A missing answer counts as keeping Google.
  co_return result.is_boolean() && result.get<bool>();
}

}  // namespace orvane::map
