#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "planning/measure/measure_height_page_state.h"
#include "planning/measure/ui/measure_photo_page.h"
#include "planning/measure/ui/photo_ruler_services.h"

namespace orvane::planning {

// "Image Ruler by Reference": lines on a photo measured by proportion to a
// reference line of known length, with the vertical vanishing point
// correcting upright lines when the storeys or the subject give one. Each
// photo's work is a session saved when the editor closes.
class ReferenceRulerPage : public MeasurePhotoPage<MeasureHeightPageState> {
 public:
  explicit ReferenceRulerPage(PhotoRulerServices services = defaultPhotoRulerServices(), QWidget* parent = nullptr);
  ~ReferenceRulerPage() override;

  QCoro::Task<> pickReferencePhoto();
  QCoro::Task<> openReferenceSession(MeasureSession session);
  QCoro::Task<> openReferenceEditor();
  PhotoEditorContent buildReferenceEditorContent(QWidget* context);
  QCoro::Task<> addLineOrReference(QWidget* context);
  void selectReferenceLine(QWidget* context, const std::string& id);
  QCoro::Task<> editReferenceHeight(QWidget* context, std::optional<QString> note);
  // A preset's label; `value` in the display unit.
  QString referencePresetLabel(const QWidget* context, double value) const;
  QCoro::Task<> autoAnnotateStoreys(QWidget* context);

 protected:
  QCoro::Task<> pickPhoto() override { return pickReferencePhoto(); }
  QCoro::Task<> openSession(MeasureSession session) override { return openReferenceSession(std::move(session)); }
  void applyStored(double height) override { state_->referenceHeight = height; }
  void addResult(QVBoxLayout* rows) override;
  void fillSession(MeasureSession& session) override;

 private:
  QCoro::Task<> analyseReferencePhoto(MeasurePhoto photo);
  bool usFeet() const;
};

// A new page on every call (owned by the caller).
QWidget* buildReferenceRulerPage();

}  // namespace orvane::planning
