# The headless replay front-end: its script reader as a library (used by
# tests and the script fuzz target) and the executable.
file(GLOB TELMOX_REPLAY_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER TELMOX_REPLAY_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(telmox_replay_lib STATIC ${TELMOX_REPLAY_SOURCES})
target_link_libraries(telmox_replay_lib PUBLIC telmox_headless telmox_host)
add_executable(telmox-replay ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(telmox-replay PRIVATE telmox_replay_lib telmox_core telmox_host_cli telmox_drawing_print)
