#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "planning/measure/measure_photo_page_state.h"
#include "planning/measure/ui/measure_photo_page.h"
#include "planning/measure/ui/photo_ruler_services.h"

namespace orvane::planning {

// "Image Ruler by Distance": lengths on a photo of a subject at a known
// horizontal distance. The card lists the saved measurements and the result
// of the current one; the photo is edited in the full-screen editor, and the
// measurement is saved when the editor is left.
class PhotoRulerPage : public MeasurePhotoPage<MeasurePhotoPageState> {
 public:
  explicit PhotoRulerPage(PhotoRulerServices services = defaultPhotoRulerServices(), QWidget* parent = nullptr);
  ~PhotoRulerPage() override;

  PhotoRuler ruler() const;

  // The history list's actions.
  QCoro::Task<> newPhoto();
  QCoro::Task<> openSaved(MeasureSession session);
  // Pushes the editor while a photo is loaded and completes when it closes.
  QCoro::Task<> openEditor();
  PhotoEditorContent editorContent(QWidget* context);
  // The editor's actions and tiles.
  void findSubjectEdges();
  QCoro::Task<> editDistance(QWidget* context);
  QCoro::Task<> editFocalLength(QWidget* context);

 protected:
  void loadStored() override;
  QCoro::Task<> pickPhoto() override { return newPhoto(); }
  QCoro::Task<> openSession(MeasureSession session) override { return openSaved(std::move(session)); }
  void applyStored(double distance) override { state_->distance = distance; }
  void addResult(QVBoxLayout* rows) override;
  void fillSession(MeasureSession& session) override;

 private:
  QCoro::Task<> buildEdgeMap();
  QString lineLabel(const MeasureLine& line) const;
};

// A new page on every call (owned by the caller).
QWidget* buildPhotoRulerPage();

}  // namespace orvane::planning
