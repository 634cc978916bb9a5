# Every target of the project builds with the same strict warnings. They stop
# the build only when asked (scripts/test does): a newer compiler's new
# warning must not break a user's build.
option(ZEPRAN_WERROR "Treat warnings as errors" OFF)

function(zepran_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wpedantic -Wnon-virtual-dtor
    -Woverloaded-virtual -Wmissing-declarations -Wold-style-cast)
  if(ZEPRAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
