# Every target of the project builds with the same strict warnings.
function(zepran_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wpedantic -Wnon-virtual-dtor
    -Woverloaded-virtual -Wmissing-declarations -Wold-style-cast -Werror)
endfunction()
