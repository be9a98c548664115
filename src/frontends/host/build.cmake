# Host-side files shared by the front-ends: the indexed PNG writer of the
# replay's screenshots and the export tool's pictures, and the host files that
# the export tool and the help maker write through a temporary name.
add_library(telmox_host STATIC ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp ${CMAKE_CURRENT_LIST_DIR}/host_files.cpp)
target_link_libraries(telmox_host PUBLIC telmox_formats telmox_platform PNG::PNG)

# The command-line reader of every program: no libraries of its own.
add_library(telmox_host_cli STATIC ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp)
target_compile_definitions(telmox_host_cli PRIVATE TELMOX_VERSION="${PROJECT_VERSION}")
target_include_directories(telmox_host_cli PUBLIC ${PROJECT_SOURCE_DIR}/src)
