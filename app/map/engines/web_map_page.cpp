/*
 * Wraps a replaceable web page for a map view and drops results that arrive too late. alive_,
 * watched through weak pointers, tells a resumed coroutine whether the object still exists;
 * generation_ tells one load from the next; ready_ gates the scripts. Message handlers and loads
 * remember the generation they began in, so advanceGeneration() has to come before them when a new
 * page is set up.
 */
#include "map/engines/web_map_page.h"

#include <QFile>
#include <QPointF>
#include <QPointer>
#include <QTimer>

#include "map/engines/core/page_script.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::map {

using platform::logLine;
using platform::web::WebPageError;

WebMapPage::WebMapPage(QWidget& owner, std::string logPrefix) : owner_(owner), logPrefix_(std::move(logPrefix)) {}

WebMapPage::~WebMapPage() {
  // The token goes first, so that a call the dying page fails finds the view gone.
  alive_.reset();
  drop();
}

// The old page goes before the factory runs, so when the factory throws there is no page and
// ready_ is false. A factory must not return null, since the result is dereferenced.
platform::web::WebPageHost& WebMapPage::create(const WebMapPageFactory& factory) {
  drop();
  host_ = factory ? factory(&owner_) : platform::web::createWebPageHost(&owner_);
  return *host_;
}

void WebMapPage::drop() {
  ready_ = false;
  // The hooks are emptied first, so that nothing the host reports during its destruction reaches
  // the view.
  if (host_) host_->setHooks({});
  host_.reset();
}

void WebMapPage::advanceGeneration() {
  ++generation_;
  ready_ = false;
}

void WebMapPage::addMessageHandler(std::function<void(const QString& message)> onMessage) {
  // Remembers the generation of the registration: a handler added in generation 1 ignores its
  // messages once advanceGeneration() has made it 2.
  const int generation = generation_;
  addScriptHandler(QStringLiteral("Orvane"),
                   [this, generation, onMessage = std::move(onMessage)](QVariantList arguments) -> QCoro::Task<QVariant> {
                     if (generation == generation_ && !arguments.isEmpty() &&
                         arguments.front().typeId() == QMetaType::QString) {
                       onMessage(arguments.front().toString());
                     }
                     co_return QVariant();
                   });
}

void WebMapPage::addScriptHandler(const QString& name, platform::web::WebScriptHandler handler) {
  if (!host_) return;
  // The token is tested before the handler is called, which lets handlers capture the object. A
  // handler that suspends must test it again itself.
  host_->addScriptHandler(name, [alive = aliveToken(), handler = std::move(handler)](
                                    QVariantList arguments) -> QCoro::Task<QVariant> {
    if (alive.expired()) co_return QVariant();
    co_return co_await handler(std::move(arguments));
  });
}

QCoro::Task<bool> WebMapPage::loadHtml(QString html, QUrl baseUrl, std::function<void(const std::string& why)> onFailed) {
  const std::weak_ptr<bool> alive = alive_;
  const int generation = generation_;
  // Kept until the check below, so that an outdated load reports neither success nor failure.
  // create() must have run before, as host_ is used untested.
  std::string failure;
  try {
    co_await host_->loadHtml(std::move(html), std::move(baseUrl));
  } catch (const WebPageError& error) {
    failure = error.what();
  }
  if (alive.expired() || generation != generation_) co_return false;
  if (failure.empty()) co_return true;
  if (onFailed) onFailed(failure);
  co_return false;
}

void WebMapPage::run(const QString& script) {
  if (ready_) runNow(script);
}

void WebMapPage::runNow(const QString& script, const std::string& what) {
  if (!host_) return;
  // What the coroutine needs after its wait is passed as parameters, which live in its frame. The
  // log text is built up front, for example "[gmap] script failed: ", so the catch block reads no
  // members.
  platform::runDetached([](platform::web::WebPageHost* page, QString text, std::weak_ptr<bool> alive,
                           std::string failed) -> QCoro::Task<> {
    try {
      co_await page->runScript(std::move(text));
    } catch (const WebPageError& error) {
      if (!alive.expired()) logLine(failed + error.what());
    }
  }(host_.get(), script, alive_, logPrefix_ + " " + what + " failed: "));
}

QCoro::Task<> WebMapPage::runAwaited(QString script) {
  if (!host_ || !ready_) co_return;
  co_await host_->runScript(std::move(script));
}

QCoro::Task<std::optional<common::PlanePoint>> WebMapPage::pagePoint(QString script) {
  if (!host_ || !ready_) co_return std::nullopt;
  const std::weak_ptr<bool> alive = alive_;
  QVariant answer;
  try {
    answer = co_await host_->runScript(std::move(script));
  } catch (const WebPageError&) {
    co_return std::nullopt;
  }
  if (alive.expired()) co_return std::nullopt;
  const auto point = pointOfPageAnswer(answer.toString().toStdString());
  if (!point) co_return std::nullopt;
  co_return common::PlanePoint{point->first, point->second};
}

QCoro::Task<std::optional<common::PlanePoint>> WebMapPage::globalPoint(QString script) {
  // owner_ is a reference and cannot show that the widget was destroyed during the wait; the
  // QPointer can.
  const QPointer<QWidget> owner(&owner_);
  const auto offset = co_await pagePoint(std::move(script));
  if (!offset || !owner) co_return std::nullopt;
  const QPointF global = owner->mapToGlobal(QPointF(offset->x, offset->y));
  co_return common::PlanePoint{global.x(), global.y()};
}

common::PlanePoint WebMapPage::localPoint(common::PlanePoint global) const {
  const QPointF local = owner_.mapFromGlobal(QPointF(global.x, global.y));
  return {local.x(), local.y()};
}

// Requests made during a run only set the pending flag, so two of them still cause one further
// run. That run repeats the first caller's `sync` and the later ones are discarded, so callers
// must pass equivalent functions.
QCoro::Task<> WebMapPage::requestMarkerSync(std::function<QCoro::Task<>()> sync) {
  if (!ready_) co_return;
  if (markerSyncRunning_) {
    markerSyncPending_ = true;
    co_return;
  }
  const std::weak_ptr<bool> alive = alive_;
  const int generation = generation_;
  markerSyncRunning_ = true;
  try {
    do {
      // Cleared before the run, not after it, so that a request arriving during sync() is not
      // lost.
      markerSyncPending_ = false;
      co_await sync();
      if (alive.expired()) co_return;
    } while (markerSyncPending_ && ready_ && generation == generation_);
  } catch (const WebPageError& error) {
    // The flags belong to an object that no longer exists, so nothing may be written.
    if (alive.expired()) co_return;
    markerSyncRunning_ = false;
    if (generation != generation_ || !host_ || !ready_) co_return;
    if (error.kind() != platform::web::WebPageErrorKind::pageGone) throw;
    logLine(logPrefix_ + " marker sync cut off: " + error.what());
    co_return;
  } catch (...) {
    // Any other failure still ends this run, so a later request syncs again.
    if (!alive.expired()) markerSyncRunning_ = false;
    throw;
  }
  markerSyncRunning_ = false;
}

bool WebMapPage::rendererGone(std::function<void()> recover, std::function<void()> giveUp) {
  if (recoveryUsed_) {
    giveUp();
    return false;
  }
  recoveryUsed_ = true;
  // recoveryUsed_ is not reset by a new page, so there is one recovery in this object's lifetime.
  // The owner is the timer's context: if it is destroyed first, `recover` does not run.
  QTimer::singleShot(0, &owner_, std::move(recover));
  return true;
}

std::optional<PageMessage> WebMapPage::readMessage(const QString& text, std::string_view source) const {
  try {
    return parsePageMessage(text.toStdString(), source);
  } catch (const PageMessageError& error) {
    logLine(logPrefix_ + " message dropped: " + error.what());
    return std::nullopt;
  }
}

QString mapPageResourceText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace orvane::map
