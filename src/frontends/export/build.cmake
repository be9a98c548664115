# The export tool: pictures of schematics (PNG, SVG and PDF) and
# the record books as CSV, drawn on the headless machine.
find_package(ZLIB REQUIRED)
# cairo reads the renderers' PNGs back in the tests and draws the
# benchmarks' peer PDF; the tool itself does not use it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-pdf)
file(GLOB TELMOX_EXPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER TELMOX_EXPORT_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(telmox_export_lib STATIC ${TELMOX_EXPORT_SOURCES})
target_link_libraries(telmox_export_lib PUBLIC telmox_core telmox_headless telmox_host ZLIB::ZLIB)
add_executable(telmox-export ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(telmox-export PRIVATE telmox_export_lib telmox_host_cli)
