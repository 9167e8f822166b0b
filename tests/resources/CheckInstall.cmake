# SPDX-License-Identifier: MIT
# Installs the build tree into a scratch prefix and checks that the program,
# its desktop entry, icons and metainfo land where desktops look for them.
#
#   cmake -DBUILD_DIR=... -DPREFIX=... -DWITH_PROGRAM=0|1 -P CheckInstall.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

set(expected
  share/applications/chansmatika.desktop
  share/metainfo/chansmatika.metainfo.xml
  share/doc/chansmatika/copyright
  share/doc/chansmatika/changelog.gz
  share/man/man1/chansmatika.1.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/chansmatika.png)
endforeach()
if(WITH_PROGRAM)
  list(APPEND expected bin/chansmatika)
endif()

foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(SEND_ERROR "not installed: ${path}")
  endif()
endforeach()
if(WITH_PROGRAM)
  execute_process(COMMAND test -f ${PREFIX}/bin/chansmatika -a -x ${PREFIX}/bin/chansmatika
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "bin/chansmatika is not an executable file")
  endif()
endif()

# The installed tree must hang together: desktop entry, metainfo and icon
# found under the names the others give.
find_program(APPSTREAMCLI appstreamcli REQUIRED)
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --no-color
                        --override=cid-desktopapp-is-not-rdns=info ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(SEND_ERROR "appstreamcli validate-tree rejects the installed files:\n${out}")
endif()
