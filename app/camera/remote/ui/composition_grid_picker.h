#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "common/photo/core/composition_grid_mode.h"
#include "platform/core/listener_handle.h"

namespace orvane::l10n::cards {
class Messages;
}

namespace orvane::camera {

// The guides the framing-guide wheel offers: off, 1x1, then every other
// guide in declaration order; "Grids" is never offered.
const std::vector<common::CompositionGridMode>& framingGuideChoices();

// A guide's name: the catalogue's words for off and the drawn guides, fixed
// texts for the plain grid sizes ("3x3", "4x6").
std::string compositionGridLabel(const l10n::cards::Messages& texts, common::CompositionGridMode mode);

// The wheel of the framing guide drawn over the live view: it follows the
// app-wide guide and stores the one chosen.
class CompositionGridPicker final : public QWidget {
 public:
  explicit CompositionGridPicker(QWidget* parent = nullptr);

 private:
  void build();

  QWidget* picker_ = nullptr;
  platform::ListenerHandle guideListening_;
};

}  // namespace orvane::camera
