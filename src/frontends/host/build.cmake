# Host-side files shared by the front-ends: the indexed PNG writer of the
# replay's screenshots and the export tool's pictures, the host files that
# the export tool and the help maker write through a temporary name, the
# checked output files and the drawing's text as UTF-8.
add_library(telmox_host STATIC ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp ${CMAKE_CURRENT_LIST_DIR}/host_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checked_file.cpp ${CMAKE_CURRENT_LIST_DIR}/host_text.cpp)
target_link_libraries(telmox_host PUBLIC telmox_formats telmox_platform PNG::PNG)

# The key table, the letterbox arithmetic and the title that the window and
# the page share: no libraries of their own.
add_library(telmox_host_input STATIC ${CMAKE_CURRENT_LIST_DIR}/key_table.cpp ${CMAKE_CURRENT_LIST_DIR}/view_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_title.cpp)
target_link_libraries(telmox_host_input PUBLIC telmox_platform)

# Pictures of the drawing through the editor's repaint, the view and the
# whole sheet, as pixels and as vectors, and the vectors as an SVG document:
# for the export tool and the page.
add_library(telmox_host_pictures STATIC ${CMAKE_CURRENT_LIST_DIR}/sheet_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vector_picture.cpp ${CMAKE_CURRENT_LIST_DIR}/svg_file.cpp)
target_link_libraries(telmox_host_pictures PUBLIC telmox_store telmox_host)

# The command-line reader of every program: no libraries of its own.
add_library(telmox_host_cli STATIC ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp)
target_compile_definitions(telmox_host_cli PRIVATE TELMOX_VERSION="${PROJECT_VERSION}")
target_include_directories(telmox_host_cli PUBLIC ${PROJECT_SOURCE_DIR}/src)
