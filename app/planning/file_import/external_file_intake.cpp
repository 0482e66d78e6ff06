/*
 * Takes in files from the host and passes them to the importer or the SER viewer. They arrive as
 * the initial file asked for once, as later calls on the channel, or as URIs to open. Whichever
 * way they come, they pass one shared repeat window, then wait for a root widget, and only then
 * are dispatched. Widgets can vanish at any suspension, so those needed after one are held in
 * guarded pointers.
 */
#include "planning/file_import/external_file_intake.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <exception>
#include <utility>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "planning/file_import/imported_file_routines.h"
#include "platform/core/async.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"

namespace orvane::planning {
namespace {

// Rethrowing is the way to look inside an exception_ptr; anything not derived from std::exception
// gets a fixed text.
std::string errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "unknown error";
  }
}

// Reads a local file whole; throws with the system's reason.
std::string readLocalFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
  // Refuses a large file before reading any of it.
  if (file.size() > kMaxImportedFileBytes) throw std::runtime_error("larger than 256 MB");
  // Asks for one byte more than allowed, because the size reported above can be wrong or the file
  // may grow. Getting that extra byte proves the file too large, while one of exactly the limit
  // passes.
  const QByteArray bytes = file.read(kMaxImportedFileBytes + 1);
  if (bytes.size() > kMaxImportedFileBytes) throw std::runtime_error("larger than 256 MB");
  // A read that fails midway still returns the bytes it got, so the error is checked before they
  // are handed on as the whole file.
  if (file.error() != QFileDevice::NoError) throw std::runtime_error(file.errorString().toStdString());
  return bytes.toStdString();
}

}  // namespace

ExternalFileIntake::ExternalFileIntake(ExternalFileIntakeServices services) : services_(std::move(services)) {}

QCoro::Task<> ExternalFileIntake::consumeInitialExternalFile() {
  if (consumed_) co_return;
  // Set before the first await, so a second call made while the host is still answering returns at
  // once.
  consumed_ = true;
  const platform::MethodChannel channel(platform::kExternalFileChannel);
  // Registered before the initial file is asked for, so a file opened while that answer is pending
  // has a handler. The handler captures `this`, so the intake must outlive it.
  channel.setMethodCallHandler(
      [this](const std::string& method, const nlohmann::json& arguments) { return handleExternalFileCall(method, arguments); });
  nlohmann::json initial;
  try {
    initial = co_await channel.invokeMethod("consumeInitialFile");
  } catch (const platform::MissingPluginError&) {
    // No host behind the channel: there is no initial file.
    co_return;
  }
  if (initial.is_object()) co_await importExternalFilePayload(std::move(initial));
}

QCoro::Task<nlohmann::json> ExternalFileIntake::handleExternalFileCall(const std::string& method,
                                                                       const nlohmann::json& arguments) {
  if (method != "externalFileOpened") {
    platform::logLine("external file: No handler for " + method);
    throw platform::NotImplemented();
  }
  // Finishes only when the import has, and then answers with a null value. The arguments are
  // copied into the import, which takes its payload by value.
  if (arguments.is_object()) co_await importExternalFilePayload(arguments);
  co_return nlohmann::json();
}

// Waits between attempts but not before the first: 5 attempts take at most 4 intervals. Without a
// rootContext service every attempt comes up empty and the result is null after the full wait. The
// pointer returned is unguarded, so a caller that suspends again has to guard it.
QCoro::Task<QWidget*> ExternalFileIntake::waitForRootContext() {
  for (int attempt = 0; attempt < services_.contextAttempts; ++attempt) {
    if (attempt > 0) co_await platform::delay(services_.contextInterval);
    if (QWidget* context = services_.rootContext ? services_.rootContext() : nullptr) co_return context;
  }
  co_return nullptr;
}

// An import failure ends here: it is logged, shown if the widget is still there, and not thrown on
// to the caller.
QCoro::Task<> ExternalFileIntake::dispatchReporting(QWidget* context, ExternalFileContent content) {
  // Taken before the import starts, as the widget may be destroyed while it runs.
  QPointer<QWidget> view(context);
  std::exception_ptr failure;
  try {
    co_await services_.dispatchFileImport(context, std::move(content));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  const std::string error = errorText(failure);
  // The stack of a C++ exception is gone by now: the log names the file and the error.
  platform::logLine("external file import failed: " + error);
  if (view) common::showSnackMessage(view, common::viewMessage(view, "efi_import_failed", {{"error", error}}));
}

QCoro::Task<> ExternalFileIntake::openSerRecording(SerRecordingRequest recording) {
  std::string uri = recording.uri;
  if (uri.empty() && recording.path) {
    uri = QUrl::fromLocalFile(QString::fromStdString(*recording.path)).toString(QUrl::FullyEncoded).toStdString();
  }
  if (!repeats_.admit(uri, services_.nowMicros())) co_return;
  QWidget* context = co_await waitForRootContext();
  if (!context) {
    platform::logLine("external SER: no root context, dropped " + uri);
    co_return;
  }
  if (recording.name.empty()) recording.name = importedFileName(QUrl(QString::fromStdString(uri)));
  recording.uri = uri;
  if (!services_.openSerViewer) {
    platform::logLine("external SER: the SER viewer is not available, dropped " + uri);
    co_return;
  }
  co_await services_.openSerViewer(context, std::move(recording));
}

QCoro::Task<> ExternalFileIntake::importExternalFilePayload(nlohmann::json payload) {
  ExternalFilePayload read = readExternalFilePayload(payload);
  if (auto* recording = std::get_if<SerRecordingRequest>(&read)) {
    co_await openSerRecording(std::move(*recording));
    co_return;
  }
  std::optional<ExternalFileContent> content;
  if (auto* archive = std::get_if<KmzArchivePayload>(&read)) content = kmlFileFromKmz(archive->kmlName, archive->bytes);
  if (auto* file = std::get_if<ExternalFileContent>(&read)) content = std::move(*file);
  // A payload without text, or an archive without KML: nothing to import.
  if (!content) co_return;
  // Checked after unpacking, so an archive is keyed by the name and length of its KML text and not
  // by its packed bytes.
  if (!repeats_.admit(payloadRepeatKey(*content), services_.nowMicros())) co_return;
  QWidget* context = co_await waitForRootContext();
  if (!context) {
    platform::logLine("external file: no root context, dropped " + content->name);
    co_return;
  }
  co_await dispatchReporting(context, std::move(*content));
}

// Records the URI as well as testing it. Passing the same URI to openExternalFileUri() within 3 s,
// with no other file accepted between, therefore drops it as a repeat.
bool ExternalFileIntake::admitFileUri(const std::string& uri) { return repeats_.admit(uri, services_.nowMicros()); }

// Has the host read a URI and treats the answer like a channel payload. A missing host, a platform
// error and an answer without usable content all give nullopt; the first two are logged.
QCoro::Task<std::optional<ExternalFileContent>> ExternalFileIntake::readExternalFileNative(std::string uri) {
  nlohmann::json answer;
  try {
    answer = co_await platform::MethodChannel(platform::kExternalFileChannel).invokeMethod("readUri", {{"uri", uri}});
  } catch (const platform::MissingPluginError& error) {
    platform::logLine("external file native read unavailable (" + uri + "): " + error.what());
    co_return std::nullopt;
  } catch (const platform::PlatformError& error) {
    platform::logLine("external file native read failed (" + uri + "): " + error.what());
    co_return std::nullopt;
  }
  if (!answer.is_object()) co_return std::nullopt;
  const auto given = answer.find("name");
  // Changes go to a copy, so `given`, which points into `answer`, stays valid.
  nlohmann::json named = answer;
  if (given == answer.end() || !given->is_string() || given->get<std::string>().empty()) named["name"] = uriDisplayName(uri);
  // The answer carries the payload keys; it names no SER recording.
  named.erase("uri");
  named.erase("path");
  // With "uri" and "path" gone the SER branch cannot be taken, so only an archive, a file or
  // nothing can come back.
  ExternalFilePayload read = readExternalFilePayload(named);
  if (auto* archive = std::get_if<KmzArchivePayload>(&read)) co_return kmlFileFromKmz(archive->kmlName, archive->bytes);
  if (auto* file = std::get_if<ExternalFileContent>(&read)) co_return std::move(*file);
  co_return std::nullopt;
}

QCoro::Task<> ExternalFileIntake::openExternalFileUri(std::string uri) {
  const QUrl url(QString::fromStdString(uri));
  // Must stay ahead of the admit() below: openSerRecording() does its own check with the same URI,
  // and would drop the recording as a repeat if it had already been admitted here. The empty name
  // lets it derive one from the URI.
  if (isSerPath(url.path().toStdString())) {
    co_await openSerRecording({uri, url.isLocalFile() ? std::optional(url.toLocalFile().toStdString()) : std::nullopt, ""});
    co_return;
  }
  if (!repeats_.admit(uri, services_.nowMicros())) co_return;
  QPointer<QWidget> context = co_await waitForRootContext();
  if (!context) {
    platform::logLine("external file: no root context, dropped " + uri);
    co_return;
  }
  std::optional<ExternalFileContent> content;
  const QString scheme = url.scheme();
  if (!scheme.isEmpty() && scheme != QLatin1String("file")) {
    content = co_await readExternalFileNative(uri);
  } else {
    const QString path = scheme.isEmpty() ? url.path() : url.toLocalFile();
    const std::string name = QFileInfo(path).fileName().toStdString();
    try {
      // The path is captured by value, as the read runs in the background and must not depend on
      // this coroutine's locals.
      std::string bytes = co_await platform::runInBackground([path] { return readLocalFile(path); });
      if (isKmzFile(name, "")) {
        content = kmlFileFromKmz(name, bytes);
      } else {
        content = ExternalFileContent{name.empty() ? std::string(kImportedFileName) : name, std::move(bytes), ""};
      }
    } catch (const std::exception& error) {
      // Leaves `content` empty, which leads to the read-failed message below.
      platform::logLine("external file direct read failed (" + uri + "): " + error.what());
    }
  }
  // The read may have outlasted the widget; with nowhere to show a message or start an import, the
  // file is dropped.
  if (!context) co_return;
  // A blank file is reported as a failed read here, whereas a blank channel payload is dropped
  // without a message.
  if (!content || isBlankText(content->text)) {
    common::showSnackMessage(context, common::viewMessage(context, "efi_read_failed"));
    co_return;
  }
  co_await dispatchReporting(context, std::move(*content));
}

}  // namespace orvane::planning
