# SPDX-License-Identifier: MIT
# Reads the texts written through tr() in SOURCES (folders) into a copy of
# the translation TS, and fails when the committed file is not what that
# gives (a text added, changed or removed since) or when a text has no
# finished translation. With -DUPDATE=ON it writes the result back into TS
# instead, for a translator to finish.
get_filename_component(name ${TS} NAME)
set(copy ${WORK}/${name})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${TS} ${copy})
execute_process(COMMAND ${LUPDATE} -silent -locations none -no-obsolete ${SOURCES} -ts ${copy}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${status}")
endif()
if(UPDATE)
  file(COPY_FILE ${copy} ${TS})
  message(STATUS "${TS} updated")
  return()
endif()
file(READ ${copy} updated)
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*<translation type=\"(unfinished|vanished|obsolete)\"" untranslated "${updated}")
string(REGEX MATCHALL "<translation></translation>" empty "${updated}")
if(untranslated OR empty)
  message(FATAL_ERROR "texts without a finished Japanese translation in ${name}:\n${untranslated}${empty}\n"
                      "Run: cmake -DUPDATE=ON ... -P tools/CheckTranslations.cmake (or the "
                      "update_translations_ja target), then translate them.")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${copy} ${TS} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${TS} is out of date with the sources: update it with the "
                      "update_translations_ja target")
endif()
