# The help file, made from its text at build time into the data folder
# beside the programs; a text that does not fit the help window fails the build.
set(TELMOX_DATA_DIR ${CMAKE_BINARY_DIR}/data)
add_executable(telmox-helpmake ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(telmox-helpmake PRIVATE telmox_host telmox_formats)
add_custom_command(OUTPUT ${TELMOX_DATA_DIR}/TELMOX20.HLP
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TELMOX_DATA_DIR}
  COMMAND telmox-helpmake ${CMAKE_CURRENT_SOURCE_DIR}/data/help.txt ${TELMOX_DATA_DIR}/TELMOX20.HLP
  DEPENDS telmox-helpmake ${CMAKE_CURRENT_SOURCE_DIR}/data/help.txt
  COMMENT "Making the help file TELMOX20.HLP")
add_custom_target(telmox_help ALL DEPENDS ${TELMOX_DATA_DIR}/TELMOX20.HLP)
