# The game: one folder per subsystem, all in one library on top of the engine.
set(CRUSHWELL_GAME_DIRS frame data ui demolition cameras vehicle progression citybuilder screens services testgame)
set(CRUSHWELL_GAME_SOURCES)
foreach(dir IN LISTS CRUSHWELL_GAME_DIRS)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND CRUSHWELL_GAME_SOURCES ${dir_sources})
endforeach()
add_library(crushwell_game STATIC ${CRUSHWELL_GAME_SOURCES})
target_include_directories(crushwell_game PUBLIC ${CMAKE_SOURCE_DIR})
# Content types register themselves from static initialisers: keep every object file of the libraries.
target_link_libraries(crushwell_game PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,crushwell_engine>" PRIVATE crushwell_warnings)
