#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/measure/measure_height_page_state.h"
#include "planning/measure/ui/photo_ruler_services.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

// "Image Ruler by Reference": lines on a photo measured by proportion to a
// reference line of known length, with the vertical vanishing point
// correcting upright lines when the storeys or the subject give one. Each
// photo's work is a session saved when the editor closes.
class ReferenceRulerPage : public QWidget {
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
  void showEvent(QShowEvent* event) override;

 private:
  template <class Change>
  void commit(Change&& change);
  void rebuildCard();
  QCoro::Task<> analyseReferencePhoto(MeasurePhoto photo);
  bool usFeet() const;

  PhotoRulerServices services_;
  std::unique_ptr<MeasureHeightPageState> state_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* body_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

// A new page on every call (owned by the caller).
QWidget* buildReferenceRulerPage();

}  // namespace orvane::planning
