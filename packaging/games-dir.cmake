# Run by CPack once the files to package are staged: Debian keeps games in /usr/games, so the
# Debian package moves the program there from wherever the build installs it (bin by default,
# which suits an installation into ~/.local or /usr/local).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(EXISTS "${staged}/bin/dolmix")
  file(MAKE_DIRECTORY "${staged}/games")
  file(RENAME "${staged}/bin/dolmix" "${staged}/games/dolmix")
  file(GLOB left "${staged}/bin/*")
  if(NOT left)
    file(REMOVE_RECURSE "${staged}/bin")
  endif()
endif()
if(NOT EXISTS "${staged}/games/dolmix")
  message(FATAL_ERROR "The program is not among the staged files: ${staged}/games/dolmix")
endif()
