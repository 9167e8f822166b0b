# SPDX-License-Identifier: MIT
# Builds the C-library locales the tests run under, sv_SE.UTF-8 and
# en_US.UTF-8, into LOCALE_DIR (for LOCPATH), unless they are there already.
#   cmake -DLOCALE_DIR=<dir> -P MakeLocales.cmake
# Needs localedef and the locale sources of the Debian package `locales`.
cmake_minimum_required(VERSION 3.25)
if(NOT LOCALE_DIR)
  message(FATAL_ERROR "usage: cmake -DLOCALE_DIR=<dir> -P MakeLocales.cmake")
endif()

set(hint "On Debian: apt-get install locales (scripts/test installs it).")
find_program(LOCALEDEF localedef)
if(NOT LOCALEDEF)
  message(FATAL_ERROR "Cannot build the test locales: localedef is missing. ${hint}")
endif()

foreach(locale sv_SE en_US)
  set(target ${LOCALE_DIR}/${locale}.UTF-8)
  if(EXISTS ${target}/LC_NUMERIC AND EXISTS ${target}/LC_CTYPE)
    message(STATUS "${locale}.UTF-8: present in ${LOCALE_DIR}")
    continue()
  endif()
  # Built beside the target and moved into place, so that an interrupted
  # build never looks complete.
  set(partial ${LOCALE_DIR}/.${locale}.UTF-8.partial)
  file(REMOVE_RECURSE ${partial})
  file(MAKE_DIRECTORY ${LOCALE_DIR})
  execute_process(COMMAND ${LOCALEDEF} -i ${locale} -f UTF-8 -c ${partial}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # localedef exits with 1 when it wrote the locale with warnings.
  if(status GREATER 1 OR NOT EXISTS ${partial}/LC_NUMERIC)
    message(FATAL_ERROR "Cannot build the test locale ${locale}.UTF-8 with ${LOCALEDEF} "
                        "(exit ${status}):\n${out}${err}\n"
                        "Its sources (/usr/share/i18n/locales/${locale}, "
                        "/usr/share/i18n/charmaps/UTF-8.gz) come with the package locales. ${hint}")
  endif()
  file(REMOVE_RECURSE ${target})
  file(RENAME ${partial} ${target})
  message(STATUS "${locale}.UTF-8: built into ${LOCALE_DIR}")
endforeach()
