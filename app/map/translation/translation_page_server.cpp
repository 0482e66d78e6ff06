/*
 * Answers HTTP requests for a fixed set of page assets and for the catalogue's model files, one
 * GET per connection. start() draws the prefix, indexes the models by digest and binds the
 * listener; accept() gathers each connection's request head and hands it to answer(), which checks
 * it and replies; streamFile() sends a model piece by piece. listener_ is set only while the
 * server listens and serves as that flag elsewhere, so pageUrl() gives an address only after
 * start().
 */
#include "map/translation/translation_page_server.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <array>
#include <random>
#include <system_error>

#include "map/translation/translation_model_store.h"

namespace orvane::map {
namespace {

constexpr qsizetype kLargestRequestHead = 16 * 1024;
// Both the read size and the refill mark: with less than 256 KiB waiting, one more read follows,
// so a model stream keeps less than 512 KiB queued in its socket.
constexpr qint64 kStreamChunk = 256 * 1024;

struct ServedAsset {
  const char* name;
  const char* contentType;
};
// Names are compared whole, so a path such as worker/../engine.js matches nothing, and assetRoot_
// is joined only with a name from this table.
constexpr std::array<ServedAsset, 8> kAssets{{
    {"index.html", "text/html; charset=utf-8"},
    {"engine.js", "text/javascript"},
    {"translator.js", "text/javascript"},
    {"tinyld.js", "text/javascript"},
    {"models.json", "application/json"},
    {"worker/translator-worker.js", "text/javascript"},
    {"worker/bergamot-translator-worker.js", "text/javascript"},
    {"worker/bergamot-translator-worker.wasm", "application/wasm"},
}};

QByteArray statusLine(int status) {
  switch (status) {
    case 200: return "HTTP/1.1 200 OK\r\n";
    case 404: return "HTTP/1.1 404 Not Found\r\n";
    default: return "HTTP/1.1 500 Internal Server Error\r\n";
  }
}

// Every answer past the request checks carries these, so the view neither
// guesses types nor keeps a copy.
constexpr const char* kGuardHeaders = "X-Content-Type-Options: nosniff\r\nCache-Control: no-store\r\n";

QByteArray head(int status, bool guarded, const QByteArray& contentType, qint64 length) {
  QByteArray out = statusLine(status);
  if (guarded) out += kGuardHeaders;
  if (!contentType.isEmpty()) out += "Content-Type: " + contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
  return out;
}

// Unlike abort(), this lets the queued bytes go out before the connection closes.
void closeAfterWrite(QTcpSocket* socket) {
  socket->disconnectFromHost();
}

// Each byte gives two digits, 0xa7 becoming a7, so the result is a slash and 48 digits.
std::string randomPrefix() {
  std::random_device random;  // the platform's secure generator
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "/";
  for (int i = 0; i < 24; ++i) {
    const unsigned byte = random() & 0xffu;
    out += kHex[byte >> 4];
    out += kHex[byte & 0xfu];
  }
  return out;
}

}  // namespace

// Catalogue and store are held by reference and must outlive the server.
TranslationPageServer::TranslationPageServer(const TranslationModelCatalog& catalog, TranslationModelStore& store,
                                             QString assetRoot)
    : catalog_(catalog), store_(store), assetRoot_(std::move(assetRoot)) {}

// Deletes the listener while the members still exist; left to the QObject base, it would go after
// them.
TranslationPageServer::~TranslationPageServer() {
  if (listener_) delete listener_.data();
}

QCoro::Task<> TranslationPageServer::start() {
  if (listener_) co_return;
  if (prefix_.empty()) prefix_ = randomPrefix();
  models_.clear();
  for (const auto& [key, files] : catalog_.pairs()) {
    // Pairs may share a file; emplace keeps the first entry for a digest.
    for (const TranslationModelFile& file : files) models_.emplace(file.sha256, file);
  }
  auto* listener = new QTcpServer(this);
  if (!listener->listen(QHostAddress::LocalHost, 0)) {
    const std::string reason = listener->errorString().toStdString();
    delete listener;
    throw std::system_error(std::make_error_code(std::errc::address_not_available),
                            "Offline translation page server: " + reason);
  }
  listener_ = listener;
  connect(listener, &QTcpServer::newConnection, this, &TranslationPageServer::accept);
  co_return;
}

QCoro::Task<> TranslationPageServer::stop() {
  if (!listener_) co_return;
  QTcpServer* listener = listener_.data();
  // Cleared before the sockets are aborted, so code run by that already finds the server stopped.
  listener_.clear();
  listener->close();
  // The sockets are the listener's children: deleting it drops them at once.
  for (QTcpSocket* socket : listener->findChildren<QTcpSocket*>()) socket->abort();
  listener->deleteLater();
  co_return;
}

std::optional<QString> TranslationPageServer::pageUrl() const {
  if (!listener_) return std::nullopt;
  return QStringLiteral("http://127.0.0.1:%1%2/index.html")
      .arg(listener_->serverPort())
      .arg(QString::fromStdString(prefix_));
}

void TranslationPageServer::accept() {
  while (listener_ && listener_->hasPendingConnections()) {
    QTcpSocket* socket = listener_->nextPendingConnection();
    // A head may arrive in pieces, so each connection collects its own until the blank line shows
    // up. The buffer lives as long as the handler that holds it.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
      *buffer += socket->readAll();
      const qsizetype end = buffer->indexOf("\r\n\r\n");
      if (end < 0) {
        if (buffer->size() > kLargestRequestHead) socket->abort();
        return;
      }
      // One request per connection: later bytes are not read.
      disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
      answer(socket, buffer->left(end));
    });
  }
}

void TranslationPageServer::answer(QTcpSocket* socket, const QByteArray& requestHead) {
  const auto notFound = [&](bool guarded) {
    socket->write(head(404, guarded, {}, 0));
    closeAfterWrite(socket);
  };
  const QList<QByteArray> lines = requestHead.split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  QByteArray host;
  int hostHeaders = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().toLower() == "host") {
      host = line.mid(colon + 1).trimmed();
      ++hostHeaders;
    }
  }
  // Host must name the bound address and port exactly and appear once: localhost with the right
  // port is refused, as is another name that resolves to 127.0.0.1.
  if (!listener_ || requestLine.size() != 3 || requestLine[0] != "GET" || hostHeaders != 1 ||
      host != "127.0.0.1:" + QByteArray::number(listener_->serverPort())) {
    notFound(false);
    return;
  }
  const QByteArray target = requestLine[1];
  // The query is cut off before decoding, so an encoded %3F stays part of the path.
  const std::string path =
      QUrl::fromPercentEncoding(target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')))
          .toStdString();
  const std::string base = prefix_ + "/";
  if (!path.starts_with(base)) {
    notFound(false);
    return;
  }
  const std::string name = path.substr(base.size());
  try {
    if (name.starts_with("models/")) {
      // Seven is the length of models/. Only digests known to the catalogue reach the store, which
      // checks the file again at each request.
      const auto model = models_.find(name.substr(7));
      const auto local = model == models_.end() ? std::nullopt : store_.verifiedModelFile(model->second);
      if (!local) {
        notFound(true);
        return;
      }
      auto file = std::make_shared<QFile>(QString::fromStdString(local->string()));
      if (!file->open(QIODevice::ReadOnly)) throw std::runtime_error("model file unreadable");
      // The catalogue size can stand as Content-Length because verifiedModelFile() has just
      // compared it with the file's.
      socket->write(head(200, true, "application/octet-stream", model->second.size));
      streamFile(socket, std::move(file));
      return;
    }
    const ServedAsset* asset = nullptr;
    for (const ServedAsset& candidate : kAssets) {
      if (name == candidate.name) asset = &candidate;
    }
    if (asset == nullptr) {
      notFound(true);
      return;
    }
    QFile file(assetRoot_ + QString::fromUtf8(asset->name));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("page asset missing");
    const QByteArray body = file.readAll();
    socket->write(head(200, true, asset->contentType, body.size()));
    socket->write(body);
    closeAfterWrite(socket);
  } catch (const std::exception&) {
    // Nothing has been written yet: every throw above comes before the head.
    socket->write(head(500, true, {}, 0));
    closeAfterWrite(socket);
  }
}

void TranslationPageServer::streamFile(QTcpSocket* socket, std::shared_ptr<QFile> file) {
  // Reads the next chunk only once the socket has sent most of the last one,
  // so a model is never held in memory whole.
  const auto pump = [socket, file] {
    while (socket->bytesToWrite() < kStreamChunk && !file->atEnd()) {
      const QByteArray chunk = file->read(kStreamChunk);
      // After a read error atEnd() may stay false; without this exit the loop would spin.
      if (chunk.isEmpty()) break;
      socket->write(chunk);
    }
    if (file->atEnd() || file->error() != QFile::NoError) {
      file->close();
      closeAfterWrite(socket);
    }
  };
  connect(socket, &QTcpSocket::bytesWritten, socket, [pump, file](qint64) {
    // The file is closed once all is queued, yet the signal keeps coming while the rest drains;
    // the test keeps pump from running again.
    if (file->isOpen()) pump();
  });
  pump();
}

}  // namespace orvane::map
