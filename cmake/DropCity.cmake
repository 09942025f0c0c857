# Helpers shared by the subsystem folders. Each folder of a layer globs its own sources, so a
# new file needs no edit here.

# dc_warnings(TARGET): our own code builds with the common warnings on, and a warning fails the
# build. Set per target, so other projects' targets and the libraries' headers are not held to it.
# GCC 12 at -O2 and above claims that inlined std::string assignments and concatenations copy
# overlapping bytes, which they never do; ordinary string code anywhere can set it off (it fired
# in four of our targets already), so our targets build without that one warning.
function(dc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# dc_layer_library(NAME DIR [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
function(dc_layer_library name dir)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    dc_warnings(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
  endif()
endfunction()

# dc_test_dir(DIR LABEL LIBS...): one test binary per folder of tests/, every case a CTest test.
# The label is the folder ("engine/physics"); ctest -L takes a pattern, so -L engine and -L physics
# both select it.
function(dc_test_dir dir label)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${dir}")
  add_executable(${target} ${sources})
  dc_warnings(${target})
  target_link_libraries(${target} PRIVATE ${ARGN} dc_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  # Tests read the shipped files where the game does, staged beside the binaries' folders.
  add_dependencies(${target} dc_content_files)
  set(env "")
  if(DC_SANITIZE AND dir STREQUAL "app")
    # The display and GL driver libraries under Xvfb leak from modules they unload, which no
    # suppression can name; the window tests still run under address and undefined checks.
    set(env ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
  gtest_discover_tests(${target} PROPERTIES LABELS ${label} ${env} DISCOVERY_TIMEOUT 60)
endfunction()
