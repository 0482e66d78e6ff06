/*
 * Declares, with C linkage, an integer status type and a camera struct holding an integer handle.
 */
#pragma once

extern "C" {

typedef int pc_status;

struct pc_camera {
  int handle;
};

}
