# The headless machine: the PC with no window, fed from a queue on a virtual
# clock. The replay and the export tool run on it, and so do the tests,
# benchmarks and fuzz targets. It speaks to the PC alone, so the tests of
# every floor can run on it.
add_library(telmox_headless STATIC ${CMAKE_CURRENT_LIST_DIR}/input_feed.cpp)
target_link_libraries(telmox_headless PUBLIC telmox_platform)
