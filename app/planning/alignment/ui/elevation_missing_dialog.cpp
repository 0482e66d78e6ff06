/*
 * Asks the user how to go on when elevation is missing and turns the answer into an
 * ElevationMissingChoice. askAfterMissingElevation first resolves the texts from the caller's
 * context; the page shows them and closes its route with a short string or null, which is then
 * matched against the same constants. While it is shown, the page listens to the shared online
 * flag, which governs Retry and the network note together.
 */
#include "planning/alignment/ui/elevation_missing_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/net/online_flag.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Each of these strings is both a route result and the object name of its button, so changing one
// changes both.
constexpr const char* kRetryAnswer = "retry";
constexpr const char* kOfflineSetupAnswer = "offlineSetup";

// Resolved before the page exists, so the page looks up no messages itself. An empty `tiles`
// leaves that paragraph out.
struct DialogTexts {
  QString title, body, tiles, needsNetwork, offlineHint, close, offlineSetup, retry;
};

// Does nothing when the page stands in no active route, so an answer given after the route has
// closed has no effect.
void answer(QWidget* page, nlohmann::json choice) {
  platform::ui::Route* route = platform::ui::Route::of(page);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(choice));
}

// The dialog's page; Retry and the network note follow the connection.
class ElevationMissingPage : public QWidget {
 public:
  ElevationMissingPage(const DialogTexts& texts, bool offerOfflineSetup) {
    setObjectName("elevationMissingDialog");
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 16);
    auto* heading = new QLabel(texts.title, this);
    heading->setWordWrap(true);
    heading->setFont(platform::ui::Theme::of(this).font(1.2, 700));
    column->addWidget(heading);
    // Returns the label so that the caller can adjust or keep it, as is done for the tiles and the
    // network note.
    const auto paragraph = [this, column](const QString& text, const char* name) {
      auto* label = new QLabel(text, this);
      label->setWordWrap(true);
      label->setObjectName(name);
      column->addWidget(label);
      return label;
    };
    paragraph(texts.body, "dialogBody");
    // Selectable by mouse, so the tile names can be copied.
    if (!texts.tiles.isEmpty()) paragraph(texts.tiles, "missingTiles")->setTextInteractionFlags(Qt::TextSelectableByMouse);
    networkNote_ = paragraph(texts.needsNetwork, "networkNote");
    if (offerOfflineSetup) paragraph(texts.offlineHint, "offlineSetupHint");

    auto* row = new QHBoxLayout();
    row->addStretch(1);
    auto* close = new QPushButton(texts.close, this);
    close->setObjectName("close");
    connect(close, &QPushButton::clicked, this, [this] { answer(this, nullptr); });
    row->addWidget(close);
    if (offerOfflineSetup) {
      auto* offline = new QPushButton(texts.offlineSetup, this);
      offline->setObjectName(kOfflineSetupAnswer);
      connect(offline, &QPushButton::clicked, this, [this] { answer(this, kOfflineSetupAnswer); });
      row->addWidget(offline);
    }
    retry_ = new QPushButton(texts.retry, this);
    retry_->setObjectName(kRetryAnswer);
    retry_->setDefault(true);
    connect(retry_, &QPushButton::clicked, this, [this] { answer(this, kRetryAnswer); });
    row->addWidget(retry_);
    column->addLayout(row);

    // The flag is refreshed before it is read. The direct call to followConnection sets the
    // opening state, and retry_ and networkNote_ must exist by then, since it uses both without a
    // check.
    common::refreshOnlineFlag();
    online_ = common::onlineFlag().addListener([this] { followConnection(); });
    followConnection();
  }

 private:
  void followConnection() {
    const bool online = common::onlineFlag().value();
    retry_->setEnabled(online);
    networkNote_->setVisible(!online);
  }

  QPushButton* retry_ = nullptr;
  QLabel* networkNote_ = nullptr;
  // A member, so the handle lives as long as the page that its listener captures.
  platform::ListenerHandle online_;
};

// Not a coroutine: GCC 12 destroys a lambda temporary of a co_await twice.
QCoro::Task<nlohmann::json> showElevationMissing(const QWidget* context, DialogTexts texts, bool offerOfflineSetup) {
  // The builder holds its own copy of the texts, because the parameters of this function end when
  // it returns the task.
  return common::showAdaptiveDialog([texts, offerOfflineSetup] { return new ElevationMissingPage(texts, offerOfflineSetup); },
                                    context);
}

// Two tiles "A" and "B" give "A, B"; a single tile gives its bare name.
QString joinedTiles(const std::vector<std::string>& tiles) {
  QStringList names;
  for (const std::string& tile : tiles) names << QString::fromStdString(tile);
  return names.join(QStringLiteral(", "));
}

}  // namespace

QCoro::Task<ElevationMissingChoice> askAfterMissingElevation(const QWidget* context, MissingElevationAt where,
                                                            std::vector<std::string> missingTiles,
                                                            bool offerOfflineSetup) {
  // The texts are looked up before the wait, so `context` is not used after the co_await.
  DialogTexts texts{
      .title = alignText(context, "align_elev_missing_title"),
      .body = alignText(context, where == MissingElevationAt::sightLine ? "align_snack_no_elev_between"
                                                                        : "align_snack_no_elev_covering"),
      .tiles = missingTiles.empty()
                   ? QString()
                   : alignText(context, "align_elev_missing_tiles",
                               common::l10n::MessageArguments{
                                   {"count", static_cast<std::int64_t>(missingTiles.size())},
                                   {"tiles", joinedTiles(missingTiles).toStdString()}}),
      .needsNetwork = alignText(context, "align_elev_needs_network"),
      .offlineHint = alignText(context, "align_elev_offline_setup_hint"),
      .close = alignText(context, "action_close"),
      .offlineSetup = alignText(context, "hmprefs_offline_maps"),
      .retry = alignText(context, "action_retry"),
  };
  QCoro::Task<nlohmann::json> shown = showElevationMissing(context, std::move(texts), offerOfflineSetup);
  const nlohmann::json choice = co_await std::move(shown);
  if (choice == kRetryAnswer) co_return ElevationMissingChoice::retry;
  if (choice == kOfflineSetupAnswer) co_return ElevationMissingChoice::offlineSetup;
  // The Close button's null and any other result that is not one of the two constants end here, so
  // dismissing the dialog counts as closing it.
  co_return ElevationMissingChoice::close;
}

}  // namespace orvane::planning
