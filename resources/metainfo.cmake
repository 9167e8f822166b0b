# SPDX-License-Identifier: MIT
# chans_configure_metainfo(<template> <output> <screenshot-url>)
#
# Writes the AppStream metainfo from its template. AppStream wants a web
# address for a screenshot; without one the screenshot entry is left out.
# Shared by the build and by the test that validates the metainfo.
function(chans_configure_metainfo template output url)
  if(url)
    set(SCREENSHOT_BEGIN "")
    set(SCREENSHOT_END "")
  else()
    set(SCREENSHOT_BEGIN "<!-- No published screenshot address yet.")
    set(SCREENSHOT_END "-->")
  endif()
  set(SCREENSHOT_URL "${url}")
  configure_file(${template} ${output} @ONLY)
endfunction()
