# SPDX-License-Identifier: MIT
# Runs desktop-file-validate on the desktop entry and appstreamcli on the
# metainfo, as configured and once more with a screenshot address filled in.
#
#   cmake -DRESOURCES_DIR=... -DMETAINFO=... -DWORK_DIR=... -P Validate.cmake

include(${RESOURCES_DIR}/metainfo.cmake)

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
  message(FATAL_ERROR "desktop-file-validate (desktop-file-utils) and appstreamcli (appstream) are needed")
endif()

set(failed FALSE)

# desktop-file-validate exits 0 on warnings and hints too; any output fails.
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${RESOURCES_DIR}/chansmatika.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(SEND_ERROR "desktop-file-validate rejects chansmatika.desktop:\n${out}")
endif()

# The id is the plain program name, not a reverse domain name: the program
# has no domain of its own. That one complaint is taken as a remark.
set(screenshot_example "https://example.org/chansmatika/docs/about.png")
file(MAKE_DIRECTORY ${WORK_DIR})
chans_configure_metainfo(${RESOURCES_DIR}/chansmatika.metainfo.xml.in
                         ${WORK_DIR}/chansmatika.metainfo.xml ${screenshot_example})
foreach(file IN ITEMS ${METAINFO} ${WORK_DIR}/chansmatika.metainfo.xml)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --no-color
                          --override=cid-desktopapp-is-not-rdns=info ${file}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "appstreamcli rejects ${file}:\n${out}")
  endif()
endforeach()
