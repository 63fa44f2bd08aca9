# The Debian package: `cpack -G DEB` in the build directory makes dolmix_<version>_<arch>.deb.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dolmix)
set(CPACK_PACKAGE_VENDOR "The Dolmix developers")
set(CPACK_PACKAGE_CONTACT "${DOLMIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice game for one to three players")
# Lines of at most 80 columns, as Debian's tools show them unwrapped.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Dolmix is a five-dice game for one to three players who take turns at one"
  "window and one mouse. Each turn the player throws five dice up to three times,"
  "keeping the dice they like between throws, and scores the throw in one of"
  "thirteen categories; every open category shows beforehand what the dice would"
  "score there. After thirteen turns each, the highest grand total wins."
  ""
  "The game's interface is in Finnish.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Directories in the package are 0755 whatever the umask of the one who builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_NAME dolmix)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DOLMIX_MAINTAINER}")
# The libraries come from the binary itself (dpkg-shlibdeps); the font is the one the window
# asks for by name, and Qt's Wayland plugin lets the game run natively on Wayland sessions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Games live in /usr/games on Debian.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/games-dir.cmake)

# A source package holds neither the git data nor any build directory.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/" "\\.swp$")

include(CPack)
