# SPDX-License-Identifier: MIT
# The Debian package, built with CPack from a release build:
#   cmake --build build/release && (cd build/release && cpack -G DEB)
# gives chansmatika_<version>_<arch>.deb. Run-time libraries come from
# dpkg-shlibdeps; the fonts the program loads are named here.

set(CHANS_MAINTAINER "Chansmatikas utvecklare <chansmatika@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

if(UNIX AND NOT APPLE)
  set(chans_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/chansmatika)
  set(chans_pkg_out ${PROJECT_BINARY_DIR}/packaging)
  # Debian wants both compressed as gzip -9n does it: best, no time stamp.
  add_custom_command(
    OUTPUT ${chans_pkg_out}/changelog.gz ${chans_pkg_out}/chansmatika.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${chans_pkg_out}
    COMMAND sh -c "gzip -9nc '${CMAKE_CURRENT_LIST_DIR}/changelog' > changelog.gz"
    COMMAND sh -c "gzip -9nc '${CMAKE_CURRENT_LIST_DIR}/chansmatika.1' > chansmatika.1.gz"
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog ${CMAKE_CURRENT_LIST_DIR}/chansmatika.1
    WORKING_DIRECTORY ${chans_pkg_out}
    VERBATIM)
  add_custom_target(chans_package_docs ALL
    DEPENDS ${chans_pkg_out}/changelog.gz ${chans_pkg_out}/chansmatika.1.gz)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${chans_pkg_out}/changelog.gz
          DESTINATION ${chans_doc_dir})
  install(FILES ${chans_pkg_out}/chansmatika.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chansmatika)
set(CPACK_PACKAGE_VENDOR "Chansmatikas utvecklare")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "three-door problem of probability, settled by simulation")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CHANS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Tahoma from Wine and Liberation Sans Narrow draw the windows as designed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation")
# The Wayland platform plugin, so the program runs natively on Wayland desktops.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the long text.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Chansmatika teaches probability by simulation. A contestant picks one of
three doors; the host then opens another door with a toy car behind it,
and the contestant may keep the first door or switch to the one left.

The program plays this game a chosen number of times for each choice,
counts the wins and shows which choice gives the better chance of winning
the real car. Its user interface is in Swedish.")

include(CPack)
