#pragma once

namespace orvane::root {

// The community area's feedback composer where the translation editor sends
// the user's changes: the readable text as the message, the JSON file as its
// attachment (source "translation_editor"). Both are feature areas that may
// not include each other; this edge is the root's.
void connectCommunityToTranslation();

}  // namespace orvane::root
