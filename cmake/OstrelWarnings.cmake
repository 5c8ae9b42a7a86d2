# ostrel::warnings: the compiler warnings every Ostrel target is built with. Link it PRIVATE.
# With OSTREL_WERROR they are errors, so that a new warning stops the build (./test.sh sets it).
add_library(ostrel_warnings INTERFACE)
add_library(ostrel::warnings ALIAS ostrel_warnings)
target_compile_options(ostrel_warnings INTERFACE
  -Wall -Wextra -Wpedantic
  -Wshadow
  -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Woverloaded-virtual
  -Wold-style-cast -Wcast-qual
  -Wformat=2 -Wimplicit-fallthrough
  # GCC 12 reports overlapping copies inside libstdc++'s string concatenation that cannot
  # happen (GCC bug 105651); -Wall turns it on.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  $<$<BOOL:${OSTREL_WERROR}>:-Werror>)
