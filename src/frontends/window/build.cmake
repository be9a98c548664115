# The SDL2 window front-end.
find_package(SDL2 REQUIRED)
file(GLOB TELMOX_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(telmox ${TELMOX_WINDOW_SOURCES})
target_link_libraries(telmox PRIVATE telmox_core telmox_shared telmox_host_cli telmox_drawing_print PNG::PNG SDL2::SDL2)
