#pragma once

#include "user_data/marker_editor/ui/marker_editor_section.h"
#include "user_data/marker_editor/ui/tag_editor.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// The tags card: a tag editor over the marker's tags; its summary is the
// number of tags, none without tags.
class MarkerTagsSection : public MarkerEditorSection {
 public:
  MarkerTagsSection(MarkerRecord& marker, KnownTagsLoader loadKnownTags, QWidget* parent = nullptr);

  void refresh();
  TagEditor* editor() const { return editor_; }

 private:
  MarkerRecord& marker_;
  TagEditor* editor_ = nullptr;
};

}  // namespace orvane::user_data
