# The one set of warnings every C++ target of the project is built with, as errors where
# DOLMIX_WERROR is on (the checks turn it on; a user's own build is not stopped by a new compiler's
# new warning).
option(DOLMIX_WERROR "Treat compiler warnings as errors" OFF)
add_library(dolmix_warnings INTERFACE)
target_compile_options(dolmix_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion
  $<$<BOOL:${DOLMIX_WERROR}>:-Werror>)
