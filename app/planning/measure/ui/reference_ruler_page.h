#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "planning/measure/measure_height_page_state.h"
#include "planning/measure/ui/measure_page_frame.h"
#include "planning/measure/ui/photo_ruler_services.h"

namespace orvane::planning {

// "Image Ruler by Reference": lines on a photo measured by proportion to a
// reference line of known length, with the vertical vanishing point
// correcting upright lines when the storeys or the subject give one. Each
// photo's work is a session saved when the editor closes.
class ReferenceRulerPage : public MeasurePageFrame {
 public:
  explicit ReferenceRulerPage(PhotoRulerServices services = defaultPhotoRulerServices(), QWidget* parent = nullptr);
  ~ReferenceRulerPage() override;

  MeasureHeightPageState& state() { return *state_; }
  QWidget* cardBody() const { return body_; }

  QCoro::Task<> pickReferencePhoto();
  QCoro::Task<> openReferenceSession(MeasureSession session);
  void deleteReferenceSession(const MeasureSession& session);
  QCoro::Task<> openReferenceEditor();
  PhotoEditorContent buildReferenceEditorContent(QWidget* context);
  QCoro::Task<> addLineOrReference(QWidget* context);
  void selectReferenceLine(QWidget* context, const std::string& id);
  QCoro::Task<> editReferenceHeight(QWidget* context, std::optional<QString> note);
  // A preset's label; `value` in the display unit.
  QString referencePresetLabel(const QWidget* context, double value) const;
  QCoro::Task<> autoAnnotateStoreys(QWidget* context);
  QCoro::Task<> saveReferenceSession(QWidget* context);

 protected:
  void buildViews() override { rebuildCard(); }
  std::vector<platform::ListenerHandle> startListening() override;
  void loadStored() override;

 private:
  template <class Change>
  void commit(Change&& change);
  void rebuildCard();
  QCoro::Task<> analyseReferencePhoto(MeasurePhoto photo);
  bool usFeet() const;

  PhotoRulerServices services_;
  std::unique_ptr<MeasureHeightPageState> state_;
  QWidget* body_ = nullptr;
};

// A new page on every call (owned by the caller).
QWidget* buildReferenceRulerPage();

}  // namespace orvane::planning
