# The protections Debian builds its own packages with (dpkg-buildflags with hardening=+all), for
# every native build: a stack protector, fortified libc calls, a position-independent program,
# relocations made read-only and bound at start. And no build path in the release build's files,
# so that two builds of the same sources in different folders give the same bytes.

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# In release builds. Builds with debugging information keep their full paths, for a debugger to
# find the sources. The compiler uses the last matching map: the build folder may lie inside the
# sources. (The Debian package's build gets the same from dpkg-buildflags.)
add_compile_options("$<$<CONFIG:Release,MinSizeRel>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
                    "$<$<CONFIG:Release,MinSizeRel>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>")

# The Debian package's build is handed the flags below by dpkg-buildflags (debian/rules), and
# those are then the ones that count: DEB_BUILD_OPTIONS may change them, and giving them twice
# would only lengthen every command line.
if(CMAKE_CXX_FLAGS MATCHES "-fstack-protector-strong" AND CMAKE_EXE_LINKER_FLAGS MATCHES "-z,now")
  return()
endif()

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)

# Fortified calls need the optimiser, and under the sanitizers they would bypass the sanitizers'
# own, stricter checks of the same calls.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=|-O0")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

add_link_options(LINKER:-z,relro LINKER:-z,now)
