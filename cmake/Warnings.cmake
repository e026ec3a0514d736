# Warning flags shared by every target of the project.
add_library(crushwell_warnings INTERFACE)
target_compile_options(crushwell_warnings INTERFACE
    -Wall -Wextra -Wpedantic $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local> -Wnon-virtual-dtor
    -Woverloaded-virtual
    -Wcast-align -Wimplicit-fallthrough -Wno-missing-field-initializers)
# GCC 12 at -O3 (Release) reports -Wrestrict falsely inside std::string's operator+ (its bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(crushwell_warnings INTERFACE -Wno-restrict)
endif()
if(CRUSHWELL_WERROR)
    target_compile_options(crushwell_warnings INTERFACE -Werror)
    # GCC 12 at -O3 (Release) reports overlaps in std::string concatenation that cannot happen
    # (its bug 105329); keep the warning visible but do not fail the build on it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(crushwell_warnings INTERFACE -Wno-error=restrict)
    endif()
endif()
if(CRUSHWELL_SANITIZE)
    target_compile_options(crushwell_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(crushwell_warnings INTERFACE -fsanitize=address,undefined)
endif()
