# toolkit_translations(<program target> BASE <name> SOURCE_LANGUAGE <en|ru>
#                      TS_FILES <dir>/<name>_<lang>.ts ... SOURCES <folder> ...)
#
# Builds each .ts into bin/translations/<name>_<lang>.qm beside the programs,
# where platform::TranslationsFolder() finds them, and lists the .qm files for
# installing. A .ts in the program's own language holds only the plural forms
# of its texts with a count.
#
# `cmake --build <dir> --target update_translations` brings the .ts files up to
# date with the sources (lupdate); the test translations.<name> fails when a
# text in the sources has no finished translation in one of them.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(TOOLKIT_QM_DIR ${TOOLKIT_BIN_DIR}/translations)
if(NOT TARGET update_translations)
  add_custom_target(update_translations)
endif()

function(toolkit_translations target)
  cmake_parse_arguments(arg "" "BASE;SOURCE_LANGUAGE" "TS_FILES;SOURCES" ${ARGN})
  set(qm_files)
  set(update_commands)
  set(check_arguments)
  foreach(ts ${arg_TS_FILES})
    get_filename_component(ts_path ${ts} ABSOLUTE)
    get_filename_component(ts_name ${ts} NAME_WE)
    string(REGEX REPLACE "^.*_" "" language ${ts_name})
    # The includes name headers from the top of the tree: without that root
    # lupdate cannot see a class's namespace and files tr() under the bare
    # class name, which the running program never asks for.
    set(lupdate_options -locations none -no-obsolete -no-ui-lines -I ${PROJECT_SOURCE_DIR}
                        -source-language ${arg_SOURCE_LANGUAGE} -target-language ${language})
    if(language STREQUAL arg_SOURCE_LANGUAGE)
      list(APPEND lupdate_options -pluralonly)
    endif()
    set(sources)
    foreach(folder ${arg_SOURCES})
      get_filename_component(folder_path ${folder} ABSOLUTE)
      list(APPEND sources ${folder_path})
    endforeach()

    set(qm ${TOOLKIT_QM_DIR}/${ts_name}.qm)
    add_custom_command(OUTPUT ${qm}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${TOOLKIT_QM_DIR}
                       COMMAND Qt6::lrelease -silent -nounfinished ${ts_path} -qm ${qm}
                       DEPENDS ${ts_path} VERBATIM)
    list(APPEND qm_files ${qm})

    list(APPEND update_commands
         COMMAND Qt6::lupdate -silent ${lupdate_options} ${sources} -ts ${ts_path})
    # The check runs the same lupdate on a copy, so a text added to the
    # sources and not yet translated counts as well.
    string(REPLACE ";" "," options_joined "${lupdate_options}")
    string(REPLACE ";" "," sources_joined "${sources}")
    list(APPEND check_arguments --ts ${ts_path} --options=${options_joined}
                                --sources ${sources_joined})
  endforeach()
  add_custom_target(${arg_BASE}_translations ALL DEPENDS ${qm_files})
  add_custom_target(update_${arg_BASE}_translations ${update_commands} VERBATIM)
  add_dependencies(update_translations update_${arg_BASE}_translations)
  add_dependencies(${target} ${arg_BASE}_translations)
  set_property(GLOBAL APPEND PROPERTY TOOLKIT_QM_FILES ${qm_files})

  if(BUILD_TESTING OR NOT DEFINED BUILD_TESTING)
    add_test(NAME translations.${arg_BASE}
             COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_translations.py
                     --lupdate $<TARGET_FILE:Qt6::lupdate> ${check_arguments})
  endif()
endfunction()
