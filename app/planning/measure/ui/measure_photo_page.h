#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/measure/core/measure_session.h"
#include "planning/measure/ui/measure_page_frame.h"
#include "planning/measure/ui/photo_ruler_services.h"

class QVBoxLayout;

namespace orvane::planning {

// A measuring page on photos, over its state (`State`: the prefs, history,
// lines, photo, session, edge map and revision of one tool). The card lists
// the saved measurements over the result of the current one; a photo is
// picked or reopened from the list and edited in the full-screen editor, and
// its session is saved when the editor is left.
template <class State>
class MeasurePhotoPage : public MeasurePageFrame {
 public:
  struct Shape {
    Card card;
    const char* bodyName;
    // The stored preference taken one turn after the first show.
    const char* storedKey;
    // The card follows camera changes as well as the pins.
    bool followsCamera = false;
  };

  ~MeasurePhotoPage() override;

  State& state() { return *state_; }
  const PhotoRulerServices& services() const { return services_; }
  QWidget* cardBody() const { return body_; }

  // The history list's delete action.
  void deleteSession(const MeasureSession& session);
  // Snaps every line to the photo's edges.
  void snapEveryLine();
  // Run by the editor when it is left: names a session that has none yet,
  // then stores it with the lines.
  QCoro::Task<> saveSession(QWidget* context);

 protected:
  MeasurePhotoPage(const char* objectName, Shape shape, PhotoRulerServices services, QWidget* parent);

  // Applies `change`, rebuilds the card, then raises the revision.
  template <class Change>
  void commit(Change&& change) {
    change();
    rebuildCard();
    state_->revision.setValue(state_->revision.value() + 1);
  }

  void buildViews() override { rebuildCard(); }
  std::vector<platform::ListenerHandle> startListening() override;
  void loadStored() override;

  // The history list's actions.
  virtual QCoro::Task<> pickPhoto() = 0;
  virtual QCoro::Task<> openSession(MeasureSession session) = 0;
  // A valid stored preference into the state.
  virtual void applyStored(double value) = 0;
  // The current measurement's result under the history, from `beginResult`
  // to `endResult`; nothing while there is none.
  virtual void addResult(QVBoxLayout* rows) = 0;
  // The tool's own values into a session being saved.
  virtual void fillSession(MeasureSession& session) = 0;

  void beginResult(QVBoxLayout* rows);
  void endResult(QVBoxLayout* rows, const char* noteKey);
  // The editor's line dragging and line tools (delete, recolour) and its save.
  void addLineEditing(PhotoEditorContent& content);

  PhotoRulerServices services_;
  std::unique_ptr<State> state_;

 private:
  void rebuildCard();

  Shape shape_;
  QWidget* body_ = nullptr;
};

struct MeasurePhotoPageState;
struct MeasureHeightPageState;
extern template class MeasurePhotoPage<MeasurePhotoPageState>;
extern template class MeasurePhotoPage<MeasureHeightPageState>;

}  // namespace orvane::planning
