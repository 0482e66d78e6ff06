# Helpers that declare the application's libraries so that the build states
# the dependency graph: every target lists what it links, and pure targets
# (standard library only) see only their own include roots.

# orvane_pure_library(<name> [OBJECT] FOLDERS <folder>... [DEPS <target>...])
# Sources: *.cpp and *.h of each app-relative folder and of its generated/.
# The target's include root holds only symbolic links to its own folders, so
# an include of a Qt header, or of an application header outside its folders
# and its dependencies' roots, fails to compile. OBJECT keeps every object
# file (sources that register themselves from static initialisers).
function(orvane_pure_library name)
  cmake_parse_arguments(ARG "OBJECT" "" "FOLDERS;DEPS" ${ARGN})
  set(_root ${CMAKE_BINARY_DIR}/include_roots/${name})
  set(_sources)
  foreach(_folder IN LISTS ARG_FOLDERS)
    set(_dir ${PROJECT_SOURCE_DIR}/app/${_folder})
    file(GLOB _found CONFIGURE_DEPENDS ${_dir}/*.cpp ${_dir}/*.h ${_dir}/generated/*.cpp ${_dir}/generated/*.h)
    list(APPEND _sources ${_found})
    get_filename_component(_parent ${_root}/${_folder} DIRECTORY)
    file(MAKE_DIRECTORY ${_parent})
    file(CREATE_LINK ${_dir} ${_root}/${_folder} SYMBOLIC)
  endforeach()
  if(ARG_OBJECT)
    add_library(${name} OBJECT ${_sources})
  else()
    add_library(${name} STATIC ${_sources})
  endif()
  target_include_directories(${name} PUBLIC ${_root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

# orvane_qt_library(<name> FOLDERS <folder>... [EXCLUDE <folder>...] [DEPS <target>...] [PRIVATE_DEPS <target>...])
# An OBJECT library of the application built on Qt: *.cpp and *.h of each
# app-relative folder and its subfolders, less the EXCLUDE folders (pure
# core/ folders are their own targets).
function(orvane_qt_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  set(_sources)
  foreach(_folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/app/${_folder}/*.cpp ${PROJECT_SOURCE_DIR}/app/${_folder}/*.h)
    list(APPEND _sources ${_found})
  endforeach()
  foreach(_folder IN LISTS ARG_EXCLUDE)
    list(FILTER _sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/app/${_folder}/")
  endforeach()
  add_library(${name} OBJECT ${_sources})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()
