# Host-side files shared by the front-ends: the indexed PNG writer of the
# replay's screenshots and the export tool's pictures, and the host files that
# the export tool and the help maker write through a temporary name.
add_library(telmox_host STATIC ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp ${CMAKE_CURRENT_LIST_DIR}/host_files.cpp)
target_link_libraries(telmox_host PUBLIC telmox_formats telmox_platform PNG::PNG)

# The command-line reader of every program: no libraries of its own.
add_library(telmox_host_cli STATIC ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp)
target_compile_definitions(telmox_host_cli PRIVATE TELMOX_VERSION="${PROJECT_VERSION}")
target_include_directories(telmox_host_cli PUBLIC ${PROJECT_SOURCE_DIR}/src)

# The drawing printed from the editor (Ctrl-P) on the host, for the window
# and the replay: the pictures' PDF to a print command or beside the drawing.
add_library(telmox_drawing_print STATIC ${CMAKE_CURRENT_LIST_DIR}/drawing_printer.cpp)
target_link_libraries(telmox_drawing_print PUBLIC telmox_host telmox_host_cli telmox_core)
