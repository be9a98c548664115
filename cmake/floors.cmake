# The program's floors, each a library of its own that links only the floors
# below it (see the README's layout), and each floor's tests an executable
# that links only that floor and those below.

# telmox_include_check(FLOOR...): the include check of scripts/check-floors.py
# as a step of the build, telmox_include_check, which every floor's library
# (and so every program) waits for: an include that points up a floor, or a
# front-end's include of another front-end's folder, fails the build naming
# the file and the include. It runs again whenever a source file changes.
function(telmox_include_check)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${TELMOX_ROOT}/src/*.h ${TELMOX_ROOT}/src/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/include-check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${TELMOX_ROOT}/scripts/check-floors.py ${TELMOX_ROOT}/src ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${TELMOX_ROOT}/scripts/check-floors.py
    COMMENT "Checking that every include points down the floors"
    VERBATIM)
  add_custom_target(telmox_include_check DEPENDS ${stamp})
endfunction()

# telmox_floors(FLOOR...): the floors from the PC up, each on the one before
# it; FLOOR is NAME, or NAME=FOLDER+FOLDER for a floor of several folders.
function(telmox_floors)
  set(below)
  foreach(spec ${ARGN})
    string(REPLACE "=" ";" parts ${spec})
    list(GET parts 0 name)
    set(folders ${name})
    if(spec MATCHES "=")
      list(GET parts 1 folders)
      string(REPLACE "+" ";" folders ${folders})
    endif()
    telmox_floor(${name} FOLDERS ${folders} BELOW ${below})
    set(below ${name})
  endforeach()
endfunction()

# telmox_floor(NAME [FOLDERS folder...] [BELOW floor])
# Makes telmox_NAME from the sources of src/FOLDER (src/NAME by default), on
# top of telmox_BELOW. A static library links lazily: an object nobody needs
# is never looked at. So every floor also gets a link check, telmox_NAME_floor,
# an empty program holding the whole floor and only the floors below it; a
# call from the floor into a higher one is an undefined reference there and
# fails the build.
function(telmox_floor name)
  cmake_parse_arguments(FLOOR "" "BELOW" "FOLDERS" ${ARGN})
  if(NOT FLOOR_FOLDERS)
    set(FLOOR_FOLDERS ${name})
  endif()
  set(sources)
  foreach(folder ${FLOOR_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${TELMOX_ROOT}/src/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  set(below)
  if(FLOOR_BELOW)
    set(below telmox_${FLOOR_BELOW})
  endif()
  if(NOT sources)
    # A floor with no code yet stands for the floors below it.
    add_library(telmox_${name} INTERFACE)
    target_link_libraries(telmox_${name} INTERFACE ${below})
    return()
  endif()
  add_library(telmox_${name} STATIC ${sources})
  if(TARGET telmox_include_check)
    add_dependencies(telmox_${name} telmox_include_check)
  endif()
  target_include_directories(telmox_${name} PUBLIC ${TELMOX_ROOT}/src)
  target_link_libraries(telmox_${name} PUBLIC ${below})
  add_executable(telmox_${name}_floor ${TELMOX_ROOT}/cmake/floor_check.cpp)
  target_link_libraries(telmox_${name}_floor PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,telmox_${name}>")
  # A build's own link options for the checks, and what it has of the host's
  # C library beside the system's (the page's stand-ins).
  if(TELMOX_FLOOR_CHECK_LINK_OPTIONS)
    target_link_options(telmox_${name}_floor PRIVATE ${TELMOX_FLOOR_CHECK_LINK_OPTIONS})
  endif()
  if(TELMOX_FLOOR_CHECK_HOST)
    target_link_libraries(telmox_${name}_floor PRIVATE ${TELMOX_FLOOR_CHECK_HOST})
  endif()
endfunction()

# telmox_floor_tests(NAME [FOLDERS folder...] LINK target...)
# Makes telmox_NAME_tests from tests/FOLDER/*.cpp (tests/NAME by default),
# linked with the LINK targets, the headless machine and the test support
# (tests/support: the drive of temporary files, the screen readers). A
# test that starts the whole editor (support/editor_machine.h) needs the
# shell: when the floor is below it, such a file goes to the editor's tests
# (telmox_editor_tests) instead, and every other file links no higher than
# the floor.
function(telmox_floor_tests name)
  cmake_parse_arguments(TESTS "EDITOR" "" "FOLDERS;LINK" ${ARGN})
  if(NOT TESTS_FOLDERS)
    set(TESTS_FOLDERS ${name})
  endif()
  set(sources)
  foreach(folder ${TESTS_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${TELMOX_ROOT}/tests/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(NOT TESTS_EDITOR)
    set(own)
    foreach(source ${sources})
      # Which group a file is in follows its includes: read again when it changes.
      set_property(DIRECTORY ${TELMOX_ROOT} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
      file(STRINGS ${source} starts_editor REGEX "#include \"support/editor_machine\\.h\"")
      if(starts_editor)
        set_property(GLOBAL APPEND PROPERTY TELMOX_EDITOR_TESTS ${source})
      else()
        list(APPEND own ${source})
      endif()
    endforeach()
    set(sources ${own})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(telmox_${name}_tests ${sources})
  target_link_libraries(telmox_${name}_tests PRIVATE ${TESTS_LINK} telmox_headless telmox_test_support
    GTest::gtest GTest::gtest_main)
  gtest_discover_tests(telmox_${name}_tests DISCOVERY_TIMEOUT 60)
endfunction()
