#pragma once

#include <QString>
#include <QWidget>

#include "common/photo/core/exif_value_format.h"
#include "planning/photo_calculators/tools/photo_metadata_tool_state.h"

class QVBoxLayout;

namespace orvane::planning {

// The title of a metadata section in the context's language.
QString exifSectionTitle(const QObject* context, common::ExifSection section);

// The photo metadata tool card: the photo and file pick buttons, then the
// hint, or the read photo's position (with a map button) and its tags by
// section. Built when first shown; rebuilds whenever its state changes.
class PhotoMetadataCard : public QWidget {
 public:
  explicit PhotoMetadataCard(PhotoMetadataSources sources = defaultPhotoMetadataSources(), QWidget* parent = nullptr);

  PhotoMetadataToolState& state() { return *state_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void build();
  void rebuild();
  QWidget* buildPickButtons();
  QWidget* buildLocationRow();
  void addTagList();

  PhotoMetadataToolState* state_;
  QVBoxLayout* body_ = nullptr;
};

// The card as a tool page of the front page (owned by the caller).
QWidget* buildPhotoMetadataCard();

}  // namespace orvane::planning
