#include "user_data/landmark_plans/model_thumbnail_view.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "common/models/core/mesh_cache.h"
#include "common/models/model_mesh_painter.h"
#include "common/models/model_thumbnails.h"
#include "platform/core/async.h"
#include "user_data/landmark_plans/ports.h"

namespace orvane::user_data {
namespace {

// The render runs apart from the view: the view may go or change its model
// meanwhile, which the completion checks through the guard and the key.
QCoro::Task<> renderThumbnail(QPointer<ModelThumbnailView> view, ModelThumbnailRequest request,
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

ModelThumbnailView::ModelThumbnailView(std::optional<std::string> modelId, std::int64_t modelVersion,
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

void ModelThumbnailView::setModel(std::optional<std::string> modelId, std::int64_t modelVersion,
                              std::optional<std::string> modelMd5, int logicalSize) {
  modelId_ = std::move(modelId);
  modelVersion_ = modelVersion;
  modelMd5_ = std::move(modelMd5);
  logicalSize_ = logicalSize;
  setFixedSize(logicalSize, logicalSize);
  retryTimer_.stop();
  load();
}

QSize ModelThumbnailView::sizeHint() const { return {logicalSize_, logicalSize_}; }

void ModelThumbnailView::load() {
  key_.reset();
  image_.reset();
  geometry_.reset();
  update();
  if (!modelId_ || modelId_->empty()) return;
  ModelThumbnailRequest request = currentRequest();
  std::string key = common::modelThumbnailKey(request.modelId, request.pixelSize, request.colour.rgba());
  key_ = key;
  common::ModelThumbnails& thumbnails = common::modelThumbnails();
  if (auto cached = thumbnails.cachedThumbnail(key)) {
    image_ = std::move(*cached);
    return;
  }
  geometry_ = thumbnails.meshes().find(*modelId_);
  ++renderRequests_;
  platform::runDetached(renderThumbnail(QPointer<ModelThumbnailView>(this), std::move(request),
                                        [this, key](std::optional<QImage> result) { renderCompleted(key, std::move(result)); }));
}

ModelThumbnailRequest ModelThumbnailView::currentRequest() const {
  return {.modelId = modelId_.value_or(""),
          .modelVersion = modelVersion_,
          .modelMd5 = modelMd5_,
          .pixelSize = static_cast<int>(std::lround(logicalSize_ * devicePixelRatioF())),
          .colour = palette().color(QPalette::WindowText)};
}

bool ModelThumbnailView::keyOutdated() const {
  // Without a key the view is waiting for its retry, which loads anew anyway.
  if (!key_ || !modelId_ || modelId_->empty()) return false;
  const ModelThumbnailRequest request = currentRequest();
  return common::modelThumbnailKey(request.modelId, request.pixelSize, request.colour.rgba()) != *key_;
}

void ModelThumbnailView::refreshIfKeyChanged() {
  if (keyOutdated()) load();
}

void ModelThumbnailView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) refreshIfKeyChanged();
}

void ModelThumbnailView::renderCompleted(const std::string& key, std::optional<QImage> result) {
  if (key_ != key) return;
  if (!result && !common::modelThumbnails().cachedThumbnail(key)) {
    key_.reset();
    retryTimer_.start();
    return;
  }
  image_ = std::move(result);
  geometry_.reset();
  update();
}

void ModelThumbnailView::paintEvent(QPaintEvent* /*event*/) {
  // Moved to a screen of another pixel ratio: paints come first, so the
  // check runs here, and the load after the paint.
  if (keyOutdated()) QTimer::singleShot(0, this, [this] { refreshIfKeyChanged(); });
  if ((!image_ || image_->isNull()) && geometry_ && *geometry_) {
    // While the picture is on its way, the model already decoded stands in.
    const auto standIn = common::renderModelThumbnail(**geometry_, width(), palette().color(QPalette::WindowText));
    if (standIn) QPainter(this).drawImage(rect(), *standIn);
    return;
  }
  if (!image_ || image_->isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), *image_);
}

}  // namespace orvane::user_data
