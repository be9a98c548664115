# Host-side files shared by the headless front-ends and the build's help
# maker: the indexed PNG writer of the replay's screenshots and the export
# tool's pictures, and the host files written through a temporary name.
add_library(telmox_host STATIC ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp ${CMAKE_CURRENT_LIST_DIR}/host_files.cpp)
target_link_libraries(telmox_host PUBLIC telmox_core PNG::PNG)

# The key table and the letterbox arithmetic that the window and the page
# share: no libraries of their own.
add_library(telmox_host_input STATIC ${CMAKE_CURRENT_LIST_DIR}/key_table.cpp ${CMAKE_CURRENT_LIST_DIR}/view_geometry.cpp)
target_link_libraries(telmox_host_input PUBLIC telmox_core)
