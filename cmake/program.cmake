# What the native build and the page's build (src/frontends/web, through
# Emscripten) state once: the language and its warnings, and the program's
# floors from the PC up, each a library of its own (cmake/floors.cmake).
get_filename_component(TELMOX_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter)
# GCC 12 warns of overlapping copies inside std::string's operator+ when it
# inlines a literal joined to a string (a compiler fault, fixed in GCC 13);
# the warning says nothing about our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()

# The program and the emulated PC it runs on, floor by floor from the PC up;
# each floor links only the ones below it. Front-ends link the shell.
# The include check (scripts/check-floors.py) reads the same list.
set(TELMOX_FLOORS platform state formats circuit toolkit store tools=tools+records shell pictures)
include(${CMAKE_CURRENT_LIST_DIR}/floors.cmake)
