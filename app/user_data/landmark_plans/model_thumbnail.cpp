#include "user_data/landmark_plans/model_thumbnail.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "platform/core/async.h"
#include "user_data/landmark_plans/model_thumbnail_caches.h"
#include "user_data/landmark_plans/ports.h"

namespace orvane::user_data {
namespace {

// The render runs apart from the view: the view may go or change its model
// meanwhile, which the completion checks through the guard and the key.
QCoro::Task<> renderThumbnail(QPointer<ModelThumbnail> view, ModelThumbnailRequest request,
                              std::function<void(std::optional<QImage>)> completed) {
  std::optional<QImage> result;
  if (const auto& render = modelThumbnailRendererPort.get().renderModelThumbnail) {
    result = co_await render(std::move(request));
  } else {
    // No renderer in this build: answered on a later turn, like a render.
    co_await platform::delay(std::chrono::milliseconds(0));
  }
  if (view) completed(std::move(result));
}

}  // namespace

ModelThumbnail::ModelThumbnail(std::optional<std::string> modelId, std::int64_t modelVersion,
                               std::optional<std::string> modelMd5, int logicalSize, QWidget* parent,
                               std::chrono::milliseconds retryDelay)
    : QWidget(parent) {
  retryTimer_.setSingleShot(true);
  retryTimer_.setInterval(retryDelay);
  connect(&retryTimer_, &QTimer::timeout, this, [this] {
    // Another model or a picture meanwhile has its own load.
    if (!key_) load();
  });
  setModel(std::move(modelId), modelVersion, std::move(modelMd5), logicalSize);
}

void ModelThumbnail::setModel(std::optional<std::string> modelId, std::int64_t modelVersion,
                              std::optional<std::string> modelMd5, int logicalSize) {
  modelId_ = std::move(modelId);
  modelVersion_ = modelVersion;
  modelMd5_ = std::move(modelMd5);
  logicalSize_ = logicalSize;
  setFixedSize(logicalSize, logicalSize);
  retryTimer_.stop();
  load();
}

QSize ModelThumbnail::sizeHint() const { return {logicalSize_, logicalSize_}; }

void ModelThumbnail::load() {
  key_.reset();
  image_.reset();
  geometry_.reset();
  update();
  if (!modelId_ || modelId_->empty()) return;
  ModelThumbnailRequest request{.modelId = *modelId_,
                                .modelVersion = modelVersion_,
                                .modelMd5 = modelMd5_,
                                .pixelSize = static_cast<int>(std::lround(logicalSize_ * devicePixelRatioF())),
                                .colour = palette().color(QPalette::WindowText)};
  std::string key = request.modelId + "|" + std::to_string(request.pixelSize) + "|" +
                    request.colour.name(QColor::HexArgb).toStdString();
  key_ = key;
  ModelThumbnailCaches& caches = modelThumbnailCaches();
  if (const auto cached = caches.images.find(key); cached != caches.images.end()) {
    image_ = cached->second;
    return;
  }
  if (const auto decoded = caches.geometry.find(*modelId_); decoded != caches.geometry.end()) {
    geometry_ = decoded->second;
  }
  ++renderRequests_;
  platform::runDetached(renderThumbnail(QPointer<ModelThumbnail>(this), std::move(request),
                                        [this, key](std::optional<QImage> result) { renderCompleted(key, std::move(result)); }));
}

void ModelThumbnail::renderCompleted(const std::string& key, std::optional<QImage> result) {
  if (key_ != key) return;
  const ModelThumbnailCaches& caches = modelThumbnailCaches();
  if (!result && !caches.images.contains(key)) {
    key_.reset();
    retryTimer_.start();
    return;
  }
  image_ = std::move(result);
  geometry_.reset();
  update();
}

void ModelThumbnail::paintEvent(QPaintEvent* /*event*/) {
  if (!image_ || image_->isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), *image_);
}

}  // namespace orvane::user_data
