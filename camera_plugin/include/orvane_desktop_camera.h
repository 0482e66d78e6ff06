/* C interface of the desktop camera plug-in. Every function is callable from C
 * and through dlopen/dlsym by its plain name. */
#ifndef ORVANE_DESKTOP_CAMERA_H
#define ORVANE_DESKTOP_CAMERA_H

#if defined(_WIN32)
#define PC_EXPORT __declspec(dllexport)
#else
#define PC_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The plug-in's version, "major.minor.patch"; a static string. */
PC_EXPORT const char* pc_version(void);

#ifdef __cplusplus
}
#endif

#endif /* ORVANE_DESKTOP_CAMERA_H */
