# The layers of src/, each its own library that publishes only its own headers.
#
#   nanakamado_layer(NAME [TARGET target] [INTERFACE] [SOURCES file...])
#
# makes the library nanakamado_NAME (or TARGET) of SOURCES (paths under src/, headers too where
# they hold Qt objects), linking the layers that src/layers.txt puts directly below NAME (PUBLIC:
# a layer's headers may include theirs, so its users see them too). INTERFACE makes a library of
# headers only. Add Qt, ICU and
# definitions with the usual target_* commands on the target afterwards.
#
# Includes keep the form "text/normalise.h". The layer's include folder, in the build tree,
# holds only NAME/, with one forwarding header for each header of src/NAME/ (*.h, *.inc) that
# includes it by its full path; no other folder of src/ is on any include path. So an include of
# a layer that lies above, or beside and unlinked, is not found, and that layer's compile fails.
# Forwarders are plain files rather than links to src/NAME, which Windows makes only with
# privileges; the compiler reports the real header, and its dependency files name it, so a
# change to a header rebuilds what includes it. The headers are listed when CMake configures,
# and again before each build (CONFIGURE_DEPENDS), so a new header needs no step of its own.
#
# When the whole project is read, the layers and the layers each library really links (by
# src/layers.txt, or by a target_link_libraries anywhere else) are written to
# NANAKAMADO_LAYER_GRAPH_FILE (a line a layer: "NAME: LINKED..."), which the Layers test holds
# against src/layers.txt.

set(NANAKAMADO_LAYER_GRAPH_FILE ${PROJECT_BINARY_DIR}/layers/graph.txt)
set(_nanakamado_layers_file ${PROJECT_SOURCE_DIR}/src/layers.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_nanakamado_layers_file})
file(STRINGS ${_nanakamado_layers_file} _nanakamado_layer_lines REGEX "^[a-z]")
foreach(_nanakamado_line IN LISTS _nanakamado_layer_lines)
  if(NOT _nanakamado_line MATCHES "^([a-z]+):([a-z ]*)(\\| *qt *)?$")
    message(FATAL_ERROR "src/layers.txt: cannot read the line '${_nanakamado_line}'")
  endif()
  set(_nanakamado_name ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "[a-z]+" _nanakamado_below "${CMAKE_MATCH_2}")
  set_property(GLOBAL PROPERTY NANAKAMADO_LAYER_BELOW_${_nanakamado_name} "${_nanakamado_below}")
  set_property(GLOBAL PROPERTY NANAKAMADO_LAYER_DECLARED_${_nanakamado_name} TRUE)
endforeach()
set_property(GLOBAL PROPERTY NANAKAMADO_LAYERS "")

# Writes content to path unless it holds that already, so that nothing is rebuilt for it.
function(_nanakamado_write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

function(nanakamado_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERFACE" "TARGET" "SOURCES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "nanakamado_layer(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_property(declared GLOBAL PROPERTY NANAKAMADO_LAYER_DECLARED_${name})
  if(NOT declared)
    message(FATAL_ERROR "nanakamado_layer(${name}): src/layers.txt has no line for ${name}")
  endif()
  get_property(arg_BELOW GLOBAL PROPERTY NANAKAMADO_LAYER_BELOW_${name})
  set(target nanakamado_${name})
  if(arg_TARGET)
    set(target ${arg_TARGET})
  endif()
  set(below)
  foreach(layer IN LISTS arg_BELOW)
    get_property(below_target GLOBAL PROPERTY NANAKAMADO_LAYER_TARGET_${layer})
    if(NOT below_target)
      message(FATAL_ERROR "nanakamado_layer(${name}): no layer ${layer} is defined before it")
    endif()
    list(APPEND below ${below_target})
  endforeach()

  set(folder ${PROJECT_SOURCE_DIR}/src/${name})
  set(root ${PROJECT_BINARY_DIR}/layers/${name})
  if(folder MATCHES "\"")
    message(FATAL_ERROR "nanakamado_layer: the source path ${folder} holds a double quote")
  endif()
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.h ${folder}/*.inc)
  foreach(header IN LISTS headers)
    _nanakamado_write_if_changed(${root}/${name}/${header} "#include \"${folder}/${header}\"\n")
  endforeach()
  # A header removed from src/ takes its forwarder with it.
  file(GLOB forwarders RELATIVE ${root}/${name} ${root}/${name}/*)
  foreach(forwarder IN LISTS forwarders)
    if(NOT forwarder IN_LIST headers)
      file(REMOVE ${root}/${name}/${forwarder})
    endif()
  endforeach()

  if(arg_INTERFACE)
    add_library(${target} INTERFACE ${arg_SOURCES})
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${below})
  else()
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${below})
  endif()
  set_property(GLOBAL PROPERTY NANAKAMADO_LAYER_TARGET_${name} ${target})
  set_property(GLOBAL PROPERTY NANAKAMADO_LAYER_OF_${target} ${name})
  set_property(GLOBAL APPEND PROPERTY NANAKAMADO_LAYERS ${name})
endfunction()

# The graph the build really has: for each layer, the layers among its library's links.
function(_nanakamado_write_layer_graph)
  get_property(layers GLOBAL PROPERTY NANAKAMADO_LAYERS)
  set(graph "")
  foreach(name IN LISTS layers)
    get_property(target GLOBAL PROPERTY NANAKAMADO_LAYER_TARGET_${name})
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(private_links ${target} LINK_LIBRARIES)
      list(APPEND links ${private_links})
    endif()
    set(linked "")
    foreach(link IN LISTS links)
      get_property(layer GLOBAL PROPERTY NANAKAMADO_LAYER_OF_${link})
      if(layer AND NOT layer IN_LIST linked)
        list(APPEND linked ${layer})
      endif()
    endforeach()
    list(JOIN linked " " linked)
    string(APPEND graph "${name}: ${linked}\n")
  endforeach()
  _nanakamado_write_if_changed(${NANAKAMADO_LAYER_GRAPH_FILE} "${graph}")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _nanakamado_write_layer_graph)
