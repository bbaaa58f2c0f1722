# SPDX-License-Identifier: MIT
# Writes the list of the game's logging categories in the format desktop
# logging tools read (one line per category: its name, a description, the
# lowest severity shown by default and the identifier in the code).
#
# The list is taken from the one place the categories are defined and
# described, so it cannot drift from them:
#   DEFINITIONS: Q_LOGGING_CATEGORY(lcSound, "galop.sound")
#   DECLARATIONS: Q_DECLARE_LOGGING_CATEGORY(lcSound)  // galop.sound: what it covers
# A category without a description there stops the configure step, saying
# which line to write.
#   galop_write_logging_categories(OUTPUT file DEFINITIONS cpp DECLARATIONS h)
function(galop_write_logging_categories)
  cmake_parse_arguments(ARG "" "OUTPUT;DEFINITIONS;DECLARATIONS" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_DEFINITIONS}
                                                                ${ARG_DECLARATIONS})
  set(name_re "[A-Za-z_][A-Za-z0-9_]*")
  file(STRINGS ${ARG_DEFINITIONS} uses REGEX "Q_LOGGING_CATEGORY")
  file(STRINGS ${ARG_DEFINITIONS} definitions
       REGEX "^Q_LOGGING_CATEGORY\\((${name_re}), *\"([^\"]+)\"(, *Qt[A-Za-z]+Msg)?\\)")
  list(LENGTH uses use_count)
  list(LENGTH definitions definition_count)
  if(use_count EQUAL 0 OR NOT use_count EQUAL definition_count)
    message(FATAL_ERROR "${ARG_DEFINITIONS}: write each logging category on one line, as "
                        "Q_LOGGING_CATEGORY(lcName, \"galop.name\"), so that the list of "
                        "categories installed with the game can be made from it")
  endif()
  file(STRINGS ${ARG_DECLARATIONS} declarations REGEX "Q_DECLARE_LOGGING_CATEGORY")

  set(text "# The logging categories of GALOP, for desktop logging tools.\n")
  foreach(line IN LISTS definitions)
    string(REGEX MATCH "^Q_LOGGING_CATEGORY\\((${name_re}), *\"([^\"]+)\"(, *Qt([A-Za-z]+)Msg)?"
           unused "${line}")
    set(id ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    # Without a severity Qt shows every message of the category.
    set(severity DEBUG)
    if(CMAKE_MATCH_4)
      string(TOUPPER ${CMAKE_MATCH_4} severity)
    endif()
    set(description)
    foreach(declaration IN LISTS declarations)
      string(REPLACE "." "\\." name_pattern "${name}")
      if(declaration MATCHES "Q_DECLARE_LOGGING_CATEGORY\\(${id}\\) *// *${name_pattern}: *(.+)$")
        string(STRIP "${CMAKE_MATCH_1}" description)
      endif()
    endforeach()
    if(NOT description)
      message(FATAL_ERROR "${ARG_DECLARATIONS}: describe the logging category ${name} where it "
                          "is declared, as Q_DECLARE_LOGGING_CATEGORY(${id})  // ${name}: what "
                          "it covers; the list installed with the game shows it")
    endif()
    string(REPLACE "\"" "'" description "${description}")
    string(APPEND text "${name} \"GALOP (${description})\" DEFAULT_SEVERITY [${severity}] "
                       "IDENTIFIER [${id}]\n")
  endforeach()
  file(CONFIGURE OUTPUT ${ARG_OUTPUT} CONTENT "${text}" @ONLY)
endfunction()
