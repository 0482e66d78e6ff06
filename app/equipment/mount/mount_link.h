#pragma once

#include "platform/services/byte_link.h"

namespace orvane::equipment {

// A mount speaks over any byte link (TCP socket, serial port, Bluetooth serial).
using MountLink = platform::ByteLink;

}  // namespace orvane::equipment
