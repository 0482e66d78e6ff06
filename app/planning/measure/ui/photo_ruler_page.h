#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/measure/measure_photo_page_state.h"
#include "planning/measure/ui/photo_ruler_services.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// "Image Ruler by Distance": lengths on a photo of a subject at a known
// horizontal distance. The card lists the saved measurements and the result
// of the current one; the photo is edited in the full-screen editor, and the
// measurement is saved when the editor is left.
class PhotoRulerPage : public QWidget {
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
  void showEvent(QShowEvent* event) override;

 private:
  // Applies `change`, rebuilds the card, then raises the revision.
  template <class Change>
  void commit(Change&& change);
  void rebuildCard();
  QCoro::Task<> buildEdgeMap();
  QString lineLabel(const MeasureLine& line) const;

  PhotoRulerServices services_;
  std::unique_ptr<MeasurePhotoPageState> state_;
  QWidget* content_ = nullptr;
  QWidget* body_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

// A new page on every call (owned by the caller).
QWidget* buildPhotoRulerPage();

}  // namespace orvane::planning
