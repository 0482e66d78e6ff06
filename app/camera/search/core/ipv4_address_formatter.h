#pragma once

#include "camera/search/core/text_entry_edit.h"

namespace orvane::camera {

// Shapes what is typed into the manual camera address field into an IPv4
// address as it is typed: only digits and dots stay; a "192.168." prefix is
// kept (and "192.168" gains its dot) with two groups after it, else four;
// digits typed without dots get their dots when exactly one split into
// octets exists; groups with dots are cut to three digits each. The cursor
// goes to the end.
class Ipv4AddressFormatter {
 public:
  TextEntryEdit format(const TextEntryEdit& edited) const;
};

}  // namespace orvane::camera
