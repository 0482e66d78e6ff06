#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "user_data/model_builder/core/model_builder_state.h"

class QVBoxLayout;

namespace orvane::user_data {

class ModelBuilderPreviewPanel;

// The route names of the builder's pages.
inline constexpr const char* kModelBuilderRoute = "MarkerModelBuilderPage";
inline constexpr const char* kModelSourceEditorRoute = "MarkerModelSourceEditor";
inline constexpr const char* kObjExReferenceRoute = "ObjExGrammarReferencePage";

// The page on which a marker's 3D model is built from stacked blocks or
// edited as text. Its route closes with the model text on save (the empty
// text removes the model) and without a result on back.
class MarkerModelBuilderPage : public QWidget {
 public:
  MarkerModelBuilderPage(const std::string& initialText, common::GeoPoint location, QWidget* parent = nullptr);
  ~MarkerModelBuilderPage() override;

  ModelBuilderState& state() { return state_; }
  ModelBuilderPreviewPanel* previewPanel() const { return preview_; }

  // The page's operations (each rebuilds the page).
  void addBuilderStep(const BlockKind& kind);
  void toggleStepSelection(int stepId);
  void clearStepSelection();
  void reorderBuilderStep(std::size_t oldIndex, std::size_t newIndex);
  void applySourceText(const std::string& text);
  QCoro::Task<> openBuilderStepSheet(int stepId);
  QCoro::Task<> convertToBlocks();
  QCoro::Task<> editModelSource();
  QCoro::Task<> saveBuiltModel();
  void leaveBuilder();
  // The largest x, y or z extent of the model in the page's unit; 0 without
  // a vertex.
  double modelMaxExtent() const;

  void rebuild();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildSteps();
  void buildBottom();
  // Puts `next` in the place of `old`, which goes once the event loop is free.
  QWidget* replaced(QWidget* old, QWidget* next);
  QCoro::Task<> showSaveRefusal(bool noGeometry);

  ModelBuilderState state_;
  common::GeoPoint location_;
  ModelBuilderPreviewPanel* preview_ = nullptr;
  QWidget* header_ = nullptr;
  QWidget* stack_ = nullptr;
  QWidget* bottom_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  bool built_ = false;
  bool retranslate_ = true;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::user_data
