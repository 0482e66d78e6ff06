#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "map/translation/core/translation_model_catalog.h"

class QFile;
class QTcpServer;
class QTcpSocket;

namespace orvane::map {

class TranslationModelStore;

// The engine page's own web site: a loopback HTTP server, one per page load,
// that serves the page assets and the verified model files under a random
// prefix, so only the hidden view that was given the address can read them.
class TranslationPageServer : public QObject {
 public:
  // The bundle folder the page assets come from.
  static constexpr const char* kAssetRoot = ":/community_translation/ohos/";

  // `assetRoot` ends with "/"; tests give a folder of their own.
  TranslationPageServer(const TranslationModelCatalog& catalog, TranslationModelStore& store,
                        QString assetRoot = kAssetRoot);
  ~TranslationPageServer() override;

  // Binds 127.0.0.1 on a free port; nothing when already listening. Throws
  // std::system_error with the socket's error when binding fails.
  QCoro::Task<> start();
  // Closes the listener and drops open connections; a stopped server is not
  // started again.
  QCoro::Task<> stop();
  // "http://127.0.0.1:<port><prefix>/index.html" while listening.
  std::optional<QString> pageUrl() const;

 private:
  void accept();
  void answer(QTcpSocket* socket, const QByteArray& head);
  void streamFile(QTcpSocket* socket, std::shared_ptr<QFile> file);

  const TranslationModelCatalog& catalog_;
  TranslationModelStore& store_;
  QString assetRoot_;
  QPointer<QTcpServer> listener_;
  std::string prefix_;
  std::map<std::string, TranslationModelFile> models_;
};

}  // namespace orvane::map
