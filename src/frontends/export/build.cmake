# The export tool: pictures of schematics (PNG, SVG and PDF) and
# the record books as CSV, drawn on the headless machine.
find_package(ZLIB REQUIRED)
# cairo reads the renderers' PNGs back in the tests and draws the
# benchmarks' peer PDF; the tool itself does not use it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo cairo-pdf)
file(GLOB TELMOX_EXPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER TELMOX_EXPORT_SOURCES EXCLUDE REGEX ".*/(main|page_formats)\\.cpp$")
add_library(telmox_export_lib STATIC ${TELMOX_EXPORT_SOURCES})
target_link_libraries(telmox_export_lib PUBLIC telmox_core telmox_headless telmox_host telmox_host_cli ZLIB::ZLIB)
add_executable(telmox-export ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(telmox-export PRIVATE telmox_export_lib telmox_host_cli)

# The page's list of the pictures it offers, from the same table of
# formats: the page's build (make web-site) copies it into the site.
add_executable(telmox_page_formats ${CMAKE_CURRENT_LIST_DIR}/page_formats.cpp)
target_link_libraries(telmox_page_formats PRIVATE telmox_export_lib)
set(TELMOX_PAGE_FORMATS ${CMAKE_BINARY_DIR}/page/telmox-formats.js)
add_custom_command(OUTPUT ${TELMOX_PAGE_FORMATS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page
  COMMAND telmox_page_formats ${TELMOX_PAGE_FORMATS}
  DEPENDS telmox_page_formats
  COMMENT "Listing the page's pictures")
add_custom_target(telmox_page_list ALL DEPENDS ${TELMOX_PAGE_FORMATS})
