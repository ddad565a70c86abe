# GoogleTest: Debian's package natively, built from Debian's sources for Windows.
if(WIN32)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

# Windows tests run on a Japanese system (user interface language 0411, code page 932): Wine takes both from LANG.
# A test that runs in another language sets its own ENVIRONMENT, which replaces this one.
set(VISTREL_WINE_ENVIRONMENT "LANG=ja_JP.UTF-8")

# vistrel_add_test(name SOURCES a.cpp ... LIBS lib ...)
# One test program, run by ctest as one test (through Wine in the Windows build).
function(vistrel_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  if(WIN32)
    target_link_options(${name} PRIVATE -mconsole)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  if(WIN32)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT ${VISTREL_WINE_ENVIRONMENT})
  endif()
endfunction()
