# The SDL2 window front-end.
find_package(SDL2 REQUIRED)
find_package(Threads REQUIRED)
file(GLOB TELMOX_WINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(telmox ${TELMOX_WINDOW_SOURCES})
target_link_libraries(telmox PRIVATE telmox_core telmox_shared telmox_host_cli telmox_drawing_print PNG::PNG SDL2::SDL2 Threads::Threads)
# The C++ runtime is linked into the window program: loading libstdc++ and
# libgcc_s at each start came before the first picture, about half a
# millisecond of it (make bench's first frame). The sanitizer and fuzz builds
# keep the shared runtime their instrumentation expects.
if(NOT TELMOX_SANITIZE AND NOT TELMOX_FUZZ)
  target_link_options(telmox PRIVATE -static-libstdc++ -static-libgcc)
endif()
