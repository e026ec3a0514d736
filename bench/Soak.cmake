# A long autoplay run: 200 levels must complete, and the resident memory at the last sampled level must stay
# within 5 MB of level 20's (what a level leaves behind adds up over hours of play on a phone).
#   cmake -DGAME=<crushwell> -DWORK=<empty dir> [-DSEED=<n>] [-DLEVELS=200] -P Soak.cmake
# It runs for minutes, so it is not part of the quick suite: `ctest -C Soak -L soak` runs it.
if(NOT DEFINED LEVELS)
    set(LEVELS 200)
endif()
set(seed_arguments)
if(DEFINED SEED)
    set(seed_arguments --seed ${SEED})
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${GAME}" --headless --autoplay --levels ${LEVELS} ${seed_arguments} --data-dir "${WORK}/data"
            --report "${WORK}/report.json"
    RESULT_VARIABLE exit_code ERROR_FILE "${WORK}/log.txt" TIMEOUT 3600)
if(NOT exit_code EQUAL 0)
    message(FATAL_ERROR "the run ended with ${exit_code}; its log is ${WORK}/log.txt")
endif()
file(READ "${WORK}/report.json" report)
string(JSON completed GET "${report}" levels_completed)
if(NOT completed EQUAL LEVELS)
    message(FATAL_ERROR "${completed} of ${LEVELS} levels completed")
endif()

# Megabytes with three decimals as whole kilobytes (CMake's arithmetic has no fractions).
function(to_kilobytes megabytes out)
    string(REGEX MATCH "^([0-9]+)(\\.([0-9]*))?$" matched "${megabytes}")
    set(fraction "${CMAKE_MATCH_3}000")
    string(SUBSTRING "${fraction}" 0 3 fraction)
    math(EXPR kilobytes "${CMAKE_MATCH_1} * 1000 + 1${fraction} - 1000")
    set(${out} ${kilobytes} PARENT_SCOPE)
endfunction()

math(EXPR last "${LEVELS} / 10 * 10")
string(JSON at_20 GET "${report}" rss_mb_by_level 20)
string(JSON at_last GET "${report}" rss_mb_by_level ${last})
to_kilobytes(${at_20} kb_20)
to_kilobytes(${at_last} kb_last)
math(EXPR growth "${kb_last} - ${kb_20}")
message(STATUS "resident memory: ${kb_20} KB at level 20, ${kb_last} KB at level ${last} (${growth} KB more)")
if(growth GREATER 5000)
    message(FATAL_ERROR "resident memory grew by ${growth} KB from level 20 to level ${last} (at most 5000)")
endif()
