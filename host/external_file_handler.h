#pragma once

#include <QObject>
#include <QStringList>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace orvane::host {

// Hands SER recordings that the user opens with the application to it over
// the external-file channel: the event "externalFileOpened" with the file's
// payload, and "consumeInitialFile" for the file that came before the
// application listened. The file is kept for "consumeInitialFile" until it is
// taken or a newer one replaces it, even when the event reached the
// application. "closeUri" has nothing to release here; every other method is
// not implemented.
//
// The channel and the pending file are shared by the class, so that the
// system's open requests reach them without holding the handler. Constructing
// the handler opens the channel; destroying it closes the channel and drops
// the pending file.
class ExternalFileHandler : public QObject {
 public:
  explicit ExternalFileHandler(QObject* parent = nullptr);
  ~ExternalFileHandler() override;

  // One open request of the system with its list of paths: takes the first
  // whose extension is "ser" in any case, keeps its payload and, while the
  // channel is open, sends it to the application. Answers whether a file was
  // taken; the other paths of the request are left alone.
  static bool handleOpenFiles(const QStringList& paths);

  // The payload the application receives for the recording at `path`.
  static nlohmann::json filePayload(const QString& path);

 private:
  static QCoro::Task<nlohmann::json> handleCall(const std::string& method, const nlohmann::json& arguments);

  // The external-file channel while a handler has it open.
  static inline std::optional<std::string> channel;
  // The payload of the last file handed over, null when there is none.
  static inline nlohmann::json pendingPayload;
};

}  // namespace orvane::host
