# Helpers that declare the application's libraries so that the build states
# the dependency graph: every target lists what it links, and pure targets
# (standard library only) see only their own include roots.

# Every library of the application is an OBJECT library: App links each of
# them directly, so its objects land once in liborvane_app.so, and a target
# that links App sees them only as interfaces (include roots, usage
# requirements) and never links their objects a second time. An executable
# that links application libraries without App (pure tests, generators,
# benchmarks, fuzz targets) links them with orvane_link_parts, which adds the
# libraries they need in turn.

# orvane_pure_library(<name> FOLDERS <folder>... [DEPS <target>...])
# Sources: *.cpp and *.h of each app-relative folder and of its generated/.
# The target's include root holds only symbolic links to its own folders, so
# an include of a Qt header, or of an application header outside its folders
# and its dependencies' roots, fails to compile.
function(orvane_pure_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPS" ${ARGN})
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
  add_library(${name} OBJECT ${_sources})
  target_include_directories(${name} PUBLIC ${_root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  set_property(GLOBAL APPEND PROPERTY ORVANE_APP_PARTS ${name})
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
  set_property(GLOBAL APPEND PROPERTY ORVANE_APP_PARTS ${name})
endfunction()

# orvane_link_parts(<target> <item>...): links the items to <target>
# (PRIVATE); an application library comes with every application library it
# needs, each once, since an OBJECT library's objects reach only the targets
# that link it directly.
function(orvane_link_parts target)
  set(_parts)
  set(_others)
  set(_todo ${ARGN})
  while(_todo)
    list(POP_FRONT _todo _item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _item "${_item}")
    if(TARGET ${_item})
      get_target_property(_type ${_item} TYPE)
    else()
      set(_type "")
    endif()
    if(NOT _type STREQUAL "OBJECT_LIBRARY")
      if(_item IN_LIST ARGN)
        list(APPEND _others ${_item})
      endif()
    elseif(NOT _item IN_LIST _parts)
      list(APPEND _parts ${_item})
      get_target_property(_deps ${_item} INTERFACE_LINK_LIBRARIES)
      if(_deps)
        list(APPEND _todo ${_deps})
      endif()
    endif()
  endwhile()
  target_link_libraries(${target} PRIVATE ${_parts} ${_others})
endfunction()
