/*
 * Compares the newest published record from the backend with the installed version code and offers
 * its download in a dialog. checkPublishedVersion drives this: it awaits the record, turns a
 * failed query into an outcome, and starts the prompt detached, so its answer does not wait for
 * the user. When the prompt pops true, openUpdateDownload probes the candidate links one after
 * another and hands one to the browser. Query failures travel between these functions as
 * UpdateQueryError, while failures of a link probe just become false.
 */
#include "home/update_check/published_update_check.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <chrono>
#include <exception>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "home/update_check/update_dialog_column.h"
#include "home/update_check/update_prompt_memory.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/services/package_info.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

constexpr std::chrono::seconds kRecordLimit{10};
constexpr std::chrono::seconds kHeadLimit{8};
constexpr std::chrono::seconds kRangeLimit{10};

// Redirect statuses count as an answer too: 302 passes, 404 does not.
bool answered(int status) { return status >= 200 && status <= 399; }

constexpr int kIconSide = 40;
constexpr double kIconRadius = 6;

// The application icon at 40 x 40 with corners of 6.
QPixmap roundedIcon() {
  const QPixmap picture(QStringLiteral(":/images/pro.png"));
  QPixmap rounded(kIconSide, kIconSide);
  // A new QPixmap starts with undefined pixels, so without this fill the corners outside the clip
  // could show garbage.
  rounded.fill(Qt::transparent);
  QPainter painter(&rounded);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, kIconSide, kIconSide), kIconRadius, kIconRadius);
  // The clip has to be set before the picture is drawn, since it affects later drawing only.
  painter.setClipPath(clip);
  painter.drawPixmap(QRect(0, 0, kIconSide, kIconSide), picture);
  return rounded;
}


// The prompt's page: the application icon, title, message and the two
// buttons; pops true for update.
class UpdatePromptPage : public QWidget {
 public:
  UpdatePromptPage(const QWidget* context, const UpdatePromptTexts& texts) {
    setObjectName(QStringLiteral("updatePrompt"));
    QVBoxLayout* column =
        buildUpdateDialogColumn(this, context, texts.title, texts.message, QStringLiteral("updatePromptMessage"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("updatePromptIcon"));
    icon->setFixedSize(kIconSide, kIconSide);
    icon->setPixmap(roundedIcon());
    // The shared column already holds the title and message, so index 0 puts the icon above them,
    // while the buttons are appended below.
    column->insertWidget(0, icon);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    auto* cancel = new QPushButton(texts.cancelLabel, this);
    cancel->setObjectName(QStringLiteral("updatePromptCancel"));
    auto* update = new QPushButton(texts.updateLabel, this);
    update->setObjectName(QStringLiteral("updatePromptUpdate"));
    buttons->addWidget(cancel, 1);
    buttons->addWidget(update, 1);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { close(false); });
    connect(update, &QPushButton::clicked, this, [this] { close(true); });
  }

 private:
  // The popped value becomes the JSON answer that showUpdatePrompt awaits. Without a navigator
  // around the page a click does nothing.
  void close(bool update) {
    if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this)) navigator->pop(update);
  }
};

}  // namespace

std::int64_t installedVersionCode() {
  const std::string& build = platform::services::appPackageInfo().buildNumber;
  try {
    std::size_t used = 0;
    const long long code = std::stoll(build, &used);
    // std::stoll stops at the first character it cannot use, so the whole text must have been
    // consumed: "120" gives 120, but "120b" uses 3 of 4 characters and gives 0. Empty and
    // out-of-range texts throw and end in the handler below.
    return used == build.size() ? code : 0;
  } catch (const std::exception&) {
    return 0;  // a build number that is not a number compares as 0
  }
}

// The names are taken by value so that they live in the coroutine frame and stay valid across the
// await, even when the caller passed temporaries.
QCoro::Task<std::optional<UpdateRecord>> fetchLatestUpdateRecord(std::string packageName, std::string marketName) {
  const std::string keys =
      "versionCode,version,apk,cdnUrl,downloadUrl,artifact,file,artifactParts,apkParts,apkSize,artifactName,"
      "artifactSize,artifactSha256";
  const common::BackendJson where{{"packageName", packageName}, {"marketName", marketName}};
  platform::HttpResponse response;
  try {
    // The descending order puts the highest versionCode first, which is what makes the single
    // requested record the newest one.
    const std::string url = common::backendQueryUrl("Update", where, keys, 1) + "&order=-versionCode";
    platform::HttpClient http;
    QCoro::Task<platform::HttpResponse> request = http.get(url, common::backendKeyHeaders(), kRecordLimit);
    response = co_await std::move(request);
  } catch (const std::exception& error) {
    throw UpdateQueryError(UpdateQueryErrorKind::unreachable,
                           std::string("the update record query failed: ") + error.what());
  }
  // This check stands outside the try block above because UpdateQueryError is itself a
  // std::exception: thrown in there, a refusal would be caught and reported as unreachable.
  if (response.status != 200) {
    throw UpdateQueryError(UpdateQueryErrorKind::refused,
                           "the update record query answered " + std::to_string(response.status));
  }
  try {
    co_return readUpdateRecordReply(response.body, "the backend's Update class");
  } catch (const UpdateRecordError& error) {
    throw UpdateQueryError(UpdateQueryErrorKind::unreadable, error.what());
  }
}

QCoro::Task<bool> isUpdateLinkReachable(std::string url) {
  const QUrl address(QString::fromStdString(url));
  // A relative path such as "files/app.dmg" has no scheme and is turned down without a request.
  if (!address.isValid() || address.scheme().isEmpty()) co_return false;
  platform::HttpClient http;
  // C++ does not allow co_await inside a catch handler, so the result of HEAD is kept in a flag
  // and the fallback request runs after the try block.
  bool reachable = false;
  try {
    QCoro::Task<platform::HttpResponse> head =
        http.send(platform::HttpRequest{.method = "HEAD", .url = url, .timeout = kHeadLimit});
    reachable = answered((co_await std::move(head)).status);
  } catch (const std::exception&) {
    reachable = false;  // a server that refuses HEAD may still serve the file
  }
  if (reachable) co_return true;
  try {
    platform::HttpClient ranged;
    // The range asks for the first byte alone, so a server that honours it does not send the whole
    // file. Both 206 and a plain 200 count as reachable.
    QCoro::Task<platform::HttpResponse> get = ranged.get(url, {{"Range", "bytes=0-0"}}, kRangeLimit);
    co_return answered((co_await std::move(get)).status);
  } catch (const std::exception&) {
    co_return false;
  }
}

QCoro::Task<> openUpdateDownload(std::vector<std::vector<std::string>> linkGroups) {
  const std::vector<std::string> candidates = singleFileLinks(linkGroups);
  if (candidates.empty()) co_return;
  // The first candidate is the fallback when no probe succeeds, because a failed probe does not
  // prove that the browser would fail as well.
  std::string chosen = candidates.front();
  // Probes run in list order and stop at the first success: if the first link fails and the second
  // answers, the third is not asked. A link that uses up both time limits delays the next one by
  // 18 seconds.
  for (const std::string& link : candidates) {
    if (co_await isUpdateLinkReachable(link)) {
      chosen = link;
      break;
    }
  }
  if (platform::services::openExternalUrl(chosen, "_blank") != platform::services::UrlOpening::opened) {
    platform::logLine("[update] the download could not be opened in the browser");
  }
}

QCoro::Task<> showUpdatePrompt(const QWidget* context, UpdatePromptTexts texts,
                               std::vector<std::vector<std::string>> linkGroups) {
  common::PageBuilder builder = [context, texts] { return new UpdatePromptPage(context, texts); };
  // Black at 54 % behind the prompt, as every adaptive dialog's barrier.
  QCoro::Task<nlohmann::json> shown = common::showAdaptiveDialog(std::move(builder), context, true);
  const nlohmann::json answer = co_await std::move(shown);
  // Anything but a JSON true ends here, be it false from the cancel button or a null answer.
  if (answer != true) co_return;
  co_await openUpdateDownload(std::move(linkGroups));
}

QCoro::Task<UpdateCheckOutcome> checkPublishedVersion(const QWidget* context, bool manual) {
  // The widget may be destroyed while the query is awaited. The QPointer then turns null, which
  // the visibility test below relies on.
  const QPointer<const QWidget> view(context);
  const std::int64_t current = installedVersionCode();
  std::optional<UpdateRecord> record;
  try {
    QCoro::Task<std::optional<UpdateRecord>> fetching =
        fetchLatestUpdateRecord(platform::services::appPackageInfo().packageName, kUpdateMarket);
    record = co_await std::move(fetching);
  } catch (const UpdateQueryError& error) {
    platform::logLine(std::string("[update] no update record: ") + error.what());
    co_return UpdateCheckOutcome::unreachable;
  }
  // An equal code is not an update: with build 120 installed, record 120 is up to date and 121
  // goes on to be offered.
  if (!record || record->versionCode <= current) co_return UpdateCheckOutcome::upToDate;
  // The quiet period applies to automatic checks alone; within it they answer up to date although
  // a newer record exists.
  if (!manual && wasPromptedRecently(record->versionCode)) co_return UpdateCheckOutcome::upToDate;
  // With the view gone or hidden nothing is shown or remembered, so a later automatic check can
  // still prompt for this code. The outcome is offered in either case.
  if (view && view->isVisible()) {
    // The prompt stays open on its own; the check answers at once.
    const std::string label = updateVersionLabel(record->version, record->versionCode);
    UpdatePromptTexts texts{.title = common::viewMessage(view, "title_update_available"),
                            .message = common::viewMessage(view, "message_update_available", {{"version", label}}),
                            .updateLabel = common::viewMessage(view, "action_update"),
                            .cancelLabel = common::viewMessage(view, "action_cancel")};
    platform::runDetached(showUpdatePrompt(view.data(), std::move(texts), record->linkGroups));
    // Remembered once the prompt is started, not when it is answered, so a cancelled prompt begins
    // the quiet period too.
    rememberUpdatePrompt(record->versionCode);
  }
  co_return UpdateCheckOutcome::offered;
}

}  // namespace orvane::home
