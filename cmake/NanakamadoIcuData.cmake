# ICU's data archive cut to the items src/web/icu_data.txt names: for the browser's module, which
# opens it as a file, and for Windows, which links it in (nanakamado_linked_icu_data).
find_program(NANAKAMADO_ICUPKG icupkg REQUIRED)
set(NANAKAMADO_ICU_DATA_ARCHIVE "" CACHE FILEPATH "ICU's whole data archive (icudtNNl.dat) for the ICU the build links")
if(NOT EXISTS "${NANAKAMADO_ICU_DATA_ARCHIVE}")
  message(FATAL_ERROR "NANAKAMADO_ICU_DATA_ARCHIVE must name ICU's data archive: '${NANAKAMADO_ICU_DATA_ARCHIVE}'")
endif()

# The cut archive, made at build time into FOLDER under the whole archive's name; OUT_VAR names it.
function(nanakamado_cut_icu_data folder out_var)
  get_filename_component(name "${NANAKAMADO_ICU_DATA_ARCHIVE}" NAME)
  set(cut ${folder}/${name})
  set(list ${PROJECT_SOURCE_DIR}/src/web/icu_data.txt)
  set(script ${PROJECT_SOURCE_DIR}/src/web/cut_icu_data.cmake)
  add_custom_command(OUTPUT ${cut}
    COMMAND ${CMAKE_COMMAND} -DICUPKG=${NANAKAMADO_ICUPKG} -DARCHIVE=${NANAKAMADO_ICU_DATA_ARCHIVE}
            -DKEEP=${list} -DOUT=${cut} -P ${script}
    DEPENDS ${NANAKAMADO_ICU_DATA_ARCHIVE} ${list} ${script}
    VERBATIM)
  set(${out_var} ${cut} PARENT_SCOPE)
endfunction()

# A static library TARGET that holds the cut archive under the name ICU gives its built-in data
# (icudtNN_dat), in the place of ICU's stub data library.
function(nanakamado_linked_icu_data target)
  nanakamado_cut_icu_data(${CMAKE_CURRENT_BINARY_DIR}/icu cut)
  get_filename_component(name "${NANAKAMADO_ICU_DATA_ARCHIVE}" NAME)
  if(NOT name MATCHES "^icudt([0-9]+)l\\.dat$")
    message(FATAL_ERROR "not an ICU data archive of this machine's byte order: ${name}")
  endif()
  set(NANAKAMADO_ICU_DATA_SYMBOL "icudt${CMAKE_MATCH_1}_dat")
  set(NANAKAMADO_ICU_DATA_FILE "${cut}")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/icu/linked_icu_data.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/linked_icu_data.cpp.in ${source} @ONLY)
  add_library(${target} STATIC ${source})
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${cut})
endfunction()
