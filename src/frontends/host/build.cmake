# Host-side files shared by the headless front-ends: the indexed PNG writer
# of the replay's screenshots and the export tool's pictures.
add_library(telmox_host STATIC ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp)
target_link_libraries(telmox_host PUBLIC telmox_core PNG::PNG)
