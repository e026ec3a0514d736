# Warning flags shared by every target of the project.
add_library(crushwell_warnings INTERFACE)
target_compile_options(crushwell_warnings INTERFACE
    -Wall -Wextra -Wpedantic $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local> -Wnon-virtual-dtor
    -Woverloaded-virtual
    -Wcast-align -Wimplicit-fallthrough -Wno-missing-field-initializers)
if(CRUSHWELL_WERROR)
    target_compile_options(crushwell_warnings INTERFACE -Werror)
endif()
if(CRUSHWELL_SANITIZE)
    target_compile_options(crushwell_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(crushwell_warnings INTERFACE -fsanitize=address,undefined)
endif()
