# The layers of game/: each is a library made of the files its patterns name, which may use only
# the layers and engine modules it lists. The same declaration gives the link lines and the
# include check (scripts/check_layers.py), so a layer cannot include what it does not link.
#
#   nf_game_layer(<name> STATIC|OBJECT FILES <patterns> USES <layers> ENGINE <modules> | ENGINE_ALL)
#   nf_game_layer(<name> INTO <library> FILES ... USES ...)
#
# INTO compiles the layer's files into another layer's library (whose programs then link what
# this one uses) while the include check still keeps them apart.
# Patterns are relative to game/ (`*` inside one folder, `**` across folders, matching the
# file name without its extension, so `Rules/Progress*` takes the headers and the sources).
# A file belongs to the first layer declared whose patterns match it.

find_program(NF_HOST_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT NF_HOST_PYTHON)
  find_program(NF_HOST_PYTHON NAMES python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endif()

set(NF_GAME_LAYER_MAP ${CMAKE_BINARY_DIR}/game-layers.txt)
file(WRITE ${NF_GAME_LAYER_MAP} "")
set_property(GLOBAL PROPERTY NF_GAME_CLAIMED "")

function(nf_game_layer name)
  cmake_parse_arguments(L "STATIC;OBJECT;ENGINE_ALL" "INTO" "FILES;USES;ENGINE" ${ARGN})
  set(_root ${PROJECT_SOURCE_DIR}/game)
  get_property(_claimed GLOBAL PROPERTY NF_GAME_CLAIMED)
  set(_files "")
  foreach(p ${L_FILES})
    if(p MATCHES "\\*\\*")
      string(REPLACE "**" "*" _g ${p})
      file(GLOB_RECURSE _found CONFIGURE_DEPENDS RELATIVE ${_root} ${_root}/${_g}.h ${_root}/${_g}.cpp)
    else()
      file(GLOB _found CONFIGURE_DEPENDS RELATIVE ${_root} ${_root}/${p}.h ${_root}/${p}.cpp)
    endif()
    foreach(f ${_found})
      if(NOT f IN_LIST _claimed AND NOT f IN_LIST _files)
        list(APPEND _files ${f})
      endif()
    endforeach()
  endforeach()
  list(APPEND _claimed ${_files})
  set_property(GLOBAL PROPERTY NF_GAME_CLAIMED "${_claimed}")

  if(L_ENGINE_ALL)
    set(_engine_links nf_engine_all)
    set(_engine_names "*")
  else()
    set(_engine_links "")
    foreach(m ${L_ENGINE})
      list(APPEND _engine_links nf_${m})
    endforeach()
    set(_engine_names ${L_ENGINE})
  endif()

  set(_sources "")
  foreach(f ${_files})
    if(f MATCHES "\\.cpp$")
      list(APPEND _sources ${_root}/${f})
    endif()
    file(APPEND ${NF_GAME_LAYER_MAP} "file ${name} ${f}\n")
  endforeach()
  string(REPLACE ";" " " _uses "${L_USES}")
  string(REPLACE ";" " " _eng "${_engine_names}")
  file(APPEND ${NF_GAME_LAYER_MAP} "layer ${name} uses ${_uses} engine ${_eng}\n")

  if(L_INTO)
    set(_links ${L_USES} ${_engine_links})
    list(REMOVE_ITEM _links ${L_INTO})
    target_sources(${L_INTO} PRIVATE ${_sources})
    target_link_libraries(${L_INTO} PUBLIC ${_links})
  elseif(L_OBJECT OR _sources)
    if(L_OBJECT AND NOT NF_SHARED_LIBS)
      add_library(${name} OBJECT ${_sources})
    else()
      add_library(${name} ${NF_LIBRARY_KIND} ${_sources})
    endif()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_USES} ${_engine_links} PRIVATE nf_warnings)
    add_dependencies(${name} nf_game_layer_check)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_USES} ${_engine_links})
  endif()
endfunction()

# After the last layer: every file of game/ must belong to one, and every include line must
# point to the file's own layer or one it uses; checked before any of the game compiles.
function(nf_game_layers_done)
  set(_root ${PROJECT_SOURCE_DIR}/game)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS RELATIVE ${_root} ${_root}/*.h ${_root}/*.cpp)
  get_property(_claimed GLOBAL PROPERTY NF_GAME_CLAIMED)
  foreach(f ${_all})
    if(NOT f IN_LIST _claimed)
      message(FATAL_ERROR "game/${f} belongs to no layer of game/CMakeLists.txt")
    endif()
  endforeach()
  list(TRANSFORM _all PREPEND ${_root}/)
  set(_stamp ${CMAKE_BINARY_DIR}/game-layers.ok)
  add_custom_command(
    OUTPUT ${_stamp}
    COMMAND ${NF_HOST_PYTHON} ${PROJECT_SOURCE_DIR}/scripts/check_layers.py ${NF_GAME_LAYER_MAP} ${PROJECT_SOURCE_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${_all} ${NF_GAME_LAYER_MAP} ${PROJECT_SOURCE_DIR}/scripts/check_layers.py
    COMMENT "Checking the include directions of game/"
    VERBATIM)
  add_custom_target(nf_game_layer_check DEPENDS ${_stamp})
endfunction()
