#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "planning/measure/measure_photo_page_state.h"
#include "planning/measure/ui/measure_page_frame.h"
#include "planning/measure/ui/photo_ruler_services.h"

namespace orvane::planning {

// "Image Ruler by Distance": lengths on a photo of a subject at a known
// horizontal distance. The card lists the saved measurements and the result
// of the current one; the photo is edited in the full-screen editor, and the
// measurement is saved when the editor is left.
class PhotoRulerPage : public MeasurePageFrame {
 public:
  explicit PhotoRulerPage(PhotoRulerServices services = defaultPhotoRulerServices(), QWidget* parent = nullptr);
  ~PhotoRulerPage() override;

  MeasurePhotoPageState& state() { return *state_; }
  const PhotoRulerServices& services() const { return services_; }
  QWidget* cardBody() const { return body_; }
  PhotoRuler ruler() const;

  // The history list's actions.
  QCoro::Task<> newPhoto();
  QCoro::Task<> openSaved(MeasureSession session);
  void deleteSaved(const MeasureSession& session);
  // Pushes the editor while a photo is loaded and completes when it closes.
  QCoro::Task<> openEditor();
  PhotoEditorContent editorContent(QWidget* context);
  // The editor's actions and tiles.
  void findSubjectEdges();
  void snapEveryLine();
  QCoro::Task<> editDistance(QWidget* context);
  QCoro::Task<> editFocalLength(QWidget* context);
  // Run by the editor when it is left.
  QCoro::Task<> save(QWidget* context);

 protected:
  void buildViews() override { rebuildCard(); }
  std::vector<platform::ListenerHandle> startListening() override;
  void loadStored() override;

 private:
  // Applies `change`, rebuilds the card, then raises the revision.
  template <class Change>
  void commit(Change&& change);
  void rebuildCard();
  QCoro::Task<> buildEdgeMap();
  QString lineLabel(const MeasureLine& line) const;

  PhotoRulerServices services_;
  std::unique_ptr<MeasurePhotoPageState> state_;
  QWidget* body_ = nullptr;
};

// A new page on every call (owned by the caller).
QWidget* buildPhotoRulerPage();

}  // namespace orvane::planning
