# Compiler flags shared by every target: warnings, ccache and the sanitizer build.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

add_compile_options(-Wall -Wextra)

# The sanitizer builds link executables of several hundred megabytes; the LLVM
# linker does that in seconds and a fraction of the default linker's memory,
# which keeps parallel builds out of swap.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ORVANE_HAVE_LLD)
if(ORVANE_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The sanitizer build is the test build: its reports need function names and
# lines, which line tables give at a fifth of the size of full debug info
# (the library and the test executables linked from it were 4.3 GB with -g).
# ORVANE_FULL_DEBUG_INFO=ON keeps variables and types for stepping in a debugger.
option(ORVANE_FULL_DEBUG_INFO "Full debug info in the sanitizer build" OFF)
if(ORVANE_SANITIZE AND NOT ORVANE_FULL_DEBUG_INFO AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CMAKE_CXX_FLAGS_DEBUG "-gline-tables-only")
  set(CMAKE_C_FLAGS_DEBUG "-gline-tables-only")
endif()

if(ORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments every target for libFuzzer's coverage feedback,
# so the readers inside App guide the search; only the fuzz targets themselves
# link libFuzzer (fuzz/CMakeLists.txt). libFuzzer comes with clang alone.
# Clang 14 cannot emit the function-type check's prologue data for the split
# parts of a coroutine ("Cannot represent a difference across sections"), so
# that one check of UndefinedBehaviorSanitizer is left out.
set(ORVANE_FUZZ_ENABLED OFF)
if(ORVANE_BUILD_FUZZ)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(ORVANE_FUZZ_ENABLED ON)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize=function -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  else()
    message(WARNING "ORVANE_BUILD_FUZZ needs clang (CXX=clang++); the fuzz targets are left out")
  endif()
endif()
