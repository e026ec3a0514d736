# Compiler and linker settings of the browser build, and the page the game is linked into.
# The game's errors are C++ exceptions (bad content, a missing reference): the browser build keeps them.
add_compile_options(-fexceptions)
# Its libc++ keeps the coroutine types in std::experimental (engine/core/Coroutine.h), which its clang warns of.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
set(CRUSHWELL_WEB_DIR "${CMAKE_SOURCE_DIR}/engine/platform/web")

# Links `target` as crushwell.html, crushwell.js, crushwell.wasm and crushwell.data (the content and the UI font,
# preloaded into the page's file system before the game starts).
function(crushwell_web_page target)
    set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web -sMINIFY_HTML=0
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB
        -sEXPORTED_RUNTIME_METHODS=['UTF8ToString']
        -lidbfs.js
        "SHELL:--js-library ${CRUSHWELL_WEB_DIR}/library.js"
        "SHELL:--pre-js ${CRUSHWELL_WEB_DIR}/page.js"
        "SHELL:--shell-file ${CRUSHWELL_WEB_DIR}/shell.html"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
        "SHELL:--preload-file ${font}@${font}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        ${CRUSHWELL_WEB_DIR}/library.js ${CRUSHWELL_WEB_DIR}/page.js ${CRUSHWELL_WEB_DIR}/shell.html)
endfunction()

# The libraries are linked whole (their content types register from static initialisers); CMake knows no
# whole-archive form for emscripten, whose linker takes the usual one.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
