#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

namespace orvane::user_data {

class MarkerEditorState;
class MarkerModelAttachment;

// How the marker editor page gets a model when its model card is tapped: the
// block builder for a block model or a KML area, else the model source sheet
// and then the builder or a model file import (choosing the files, the main
// and material file, a material library the model names but that was not
// chosen, the question before replacing a model). Every new model writes the
// marker's "modelCalibration": confirmed for a built one, unconfirmed for an
// imported file. Each failure ends the flow with one short message and
// leaves the marker as it was; after every wait the flow checks that its
// page is still shown and drops late results without a message.
class ModelSourceFlow {
 public:
  struct Host {
    QWidget* page = nullptr;
    MarkerEditorState* state = nullptr;
    MarkerModelAttachment* model = nullptr;
    // Redraws what shows the model (the loading flag or the model changed).
    std::function<void()> refresh;
  };
  explicit ModelSourceFlow(Host host);

  // The model card's tap; nothing while the page is busy or a model loads.
  QCoro::Task<> openModelSource();
  // The builder on the marker's block model or KML area (else empty); false
  // when it handled a result, true when it did nothing.
  QCoro::Task<bool> openBlockBuilder();
  QCoro::Task<> importModelFile();
  // The paths the user chose with the model file chooser (several allowed).
  QCoro::Task<std::vector<std::string>> chooseModelFiles();
  // Asks before a model replaces the marker's one; false when dismissed.
  QCoro::Task<bool> confirmModelReplace(std::string newModelText);
  // The model text with the material library it names put in front, when the
  // user chooses that file; else the text unchanged.
  QCoro::Task<std::string> supplyMissingMaterial(std::string modelText);

 private:
  bool gone() const { return page_.isNull(); }
  void say(const QString& message) const;

  QPointer<QWidget> page_;
  MarkerEditorState* state_;
  MarkerModelAttachment* model_;
  std::function<void()> refresh_;
};

}  // namespace orvane::user_data
