# What the window and the page share of the host's side of the PC: the
# table of host key names, the monitor's letterbox and pointer arithmetic,
# the title the document status tells, the driver's cursor over the picture.
file(GLOB TELMOX_SHARED_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(telmox_shared STATIC ${TELMOX_SHARED_SOURCES})
target_link_libraries(telmox_shared PUBLIC telmox_formats)
