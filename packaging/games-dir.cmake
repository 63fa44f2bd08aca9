# Run by CPack once the files to package are staged: Debian keeps games in /usr/games, so the
# Debian package moves the program there from wherever the build installs it (bin by default,
# which suits an installation into ~/.local or /usr/local).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(EXISTS "${staged}/bin/dolmix")
  file(MAKE_DIRECTORY "${staged}/games")
  # Made with the builder's umask; every other directory of the package is 0755.
  file(CHMOD "${staged}/games" PERMISSIONS
       OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(RENAME "${staged}/bin/dolmix" "${staged}/games/dolmix")
  file(GLOB left "${staged}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
  endif()
endif()
if(NOT EXISTS "${staged}/games/dolmix")
  message(FATAL_ERROR "The program is not among the staged files: ${staged}/games/dolmix")
endif()
