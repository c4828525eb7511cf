# Run by CPack once the Debian package is made (CPACK_POST_BUILD_SCRIPTS).
#
# CPack gives a package postinst and postrm scripts that call ldconfig as
# soon as it holds a shared object anywhere under /usr/lib, our private
# picture module included. The programs load that module by its path, so
# ldconfig has nothing to do for it (and Debian runs ldconfig through a
# trigger for real libraries). This packs the package again without the two
# scripts, with dpkg-deb, which takes its times from SOURCE_DATE_EPOCH as
# CPack does.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  foreach(script postinst postrm)
    set(path ${tree}/DEBIAN/${script})
    if(EXISTS ${path})
      # Only CPack's own ldconfig call goes; anything else is a script of ours.
      file(STRINGS ${path} lines)
      foreach(line IN LISTS lines)
        if(NOT line MATCHES "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|[\t ]+ldconfig|fi|)$")
          message(FATAL_ERROR "${script} holds more than CPack's ldconfig call: ${line}")
        endif()
      endforeach()
      file(REMOVE ${path})
    endif()
  endforeach()
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
