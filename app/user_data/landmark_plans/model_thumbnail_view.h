#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/models/core/mesh_cache.h"
#include "user_data/landmark_plans/ports.h"

namespace orvane::user_data {

// The picture of a landmark's 3D model in a list row, `logicalSize` square.
// It asks the model renderer (ModelThumbnailRendererPort) for the model drawn
// at the logical size times the device pixel ratio in the text colour, and
// keeps what it gets in the shared thumbnail cache (ModelThumbnails); while
// no picture is there it draws the model's cached mesh. A render that fails
// without a remembered failure is tried again after `retryDelay` while the
// view shows the same model; a result for a model the view no longer shows
// is dropped. A new pixel ratio (another screen) or theme gives a new key
// and a new picture. Without a model id it shows nothing. UI loop.
class ModelThumbnailView : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kRetryDelay{45'000};

  ModelThumbnailView(std::optional<std::string> modelId, std::int64_t modelVersion, std::optional<std::string> modelMd5,
                 int logicalSize, QWidget* parent = nullptr, std::chrono::milliseconds retryDelay = kRetryDelay);

  // Shows another model (or the same at another size) and loads it.
  void setModel(std::optional<std::string> modelId, std::int64_t modelVersion, std::optional<std::string> modelMd5,
                int logicalSize);

  // "<model id>|<pixel size>|<ARGB colour>": the key of the current request, none
  // without one (no model id, or a failed render waiting for its retry).
  const std::optional<std::string>& key() const { return key_; }
  const std::optional<QImage>& image() const { return image_; }
  // The cached mesh drawn while no picture is there (an entry may hold none).
  const std::optional<common::CachedMesh>& geometry() const { return geometry_; }
  bool retryPending() const { return retryTimer_.isActive(); }
  // How many renders the view has asked for.
  int renderRequests() const { return renderRequests_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void load();
  // The request for the model as the view would draw it now: its pixel size
  // follows the screen's pixel ratio and its colour the theme.
  ModelThumbnailRequest currentRequest() const;
  // Whether the screen or the theme gave the view another key.
  bool keyOutdated() const;
  void refreshIfKeyChanged();
  void renderCompleted(const std::string& key, std::optional<QImage> result);

  std::optional<std::string> modelId_;
  std::int64_t modelVersion_ = 0;
  std::optional<std::string> modelMd5_;
  int logicalSize_ = 0;
  std::optional<std::string> key_;
  std::optional<QImage> image_;
  std::optional<common::CachedMesh> geometry_;
  QTimer retryTimer_;
  int renderRequests_ = 0;
};

}  // namespace orvane::user_data
