# zen_module(<name> [PUBLIC ...] [PRIVATE ...]): a library from every .cpp/.h of the calling folder.
# PUBLIC: what its headers expose; PRIVATE: what only its sources use (docs/architecture.md). Static, or
# shared when ZEN_SHARED_MODULES is on (the test build: one small link per test program instead of copying
# the modules into each).
function(zen_module name)
  cmake_parse_arguments(M "" "" "PUBLIC;PRIVATE" ${ARGN})
  if(M_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zen_module(${name}): unknown arguments ${M_UNPARSED_ARGUMENTS}")
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ZEN_SHARED_MODULES)
    add_library(${name} SHARED ${srcs})
  else()
    add_library(${name} STATIC ${srcs})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
endfunction()

# zen_ci_rule(<test>): under CI=true (CI sets it; .ci/run exports it) a test that skips fails, so that CI
# runs every path it claims. QtTest prints "SKIP   : " before each function it skips; the servers of
# tests/servers fail to start there instead of writing a "skip". ./test configures on every run, so the
# rule follows the environment it runs in; tests/ci/planted.sh proves it.
function(zen_ci_rule test)
  if("$ENV{CI}" STREQUAL "true")
    set_property(TEST ${test} APPEND PROPERTY FAIL_REGULAR_EXPRESSION "(^|\n)SKIP   : ")
  endif()
endfunction()

# Tests whose fixture is a server that serves one client at a time (tests/servers) also take its lock.
define_property(GLOBAL PROPERTY ZEN_ONE_CLIENT_SERVERS BRIEF_DOCS "servers whose tests run one at a time"
                FULL_DOCS "Fixture names of tests/servers whose tests CTest runs one after another.")

# zen_tests([LINKS ...] [SUPPORT ...]): one test program per test_*.cpp of the calling folder, registered
# with CTest. The folder's helpers (support/*.cpp) are compiled once into the library <area>_support, which
# its tests link; SUPPORT names other folders' helper libraries they use too (e.g. startup_support).
# Helpers are included by their path from tests/ ("startup/support/BaseArranque.h"; "support/X.h" is
# tests/support), the one folder zen_testsupport adds, so no include depends on the order of folders.
# A test that needs a running server names its CTest fixture in a comment line "// fixture: NAME"; one that
# needs X11 (the xcb platform, keys typed at the X server) says "// screen: xvfb" (tests/support/run-on-xvfb).
function(zen_tests)
  cmake_parse_arguments(T "" "" "LINKS;SUPPORT" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/*.h)
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(support ${area}_support)
  if(helpers MATCHES "\\.cpp")
    add_library(${support} STATIC ${helpers})
    set(scope PUBLIC)
  else()
    add_library(${support} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_link_libraries(${support} ${scope} ${T_SUPPORT} ${T_LINKS} Qt6::Test zen_testsupport)
  get_property(one_client GLOBAL PROPERTY ZEN_ONE_CLIENT_SERVERS)
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    set(target ${area}_${base})
    add_executable(${target} ${t})
    target_link_libraries(${target} PRIVATE ${support})
    # A test that needs the X11 half of the program says "// screen: xvfb": it runs on an X server of its own.
    file(STRINGS ${t} pantalla REGEX "^// screen: xvfb$")
    if(pantalla)
      add_test(NAME ${area}.${base} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/run-on-xvfb $<TARGET_FILE:${target}>)
    else()
      add_test(NAME ${area}.${base} COMMAND ${target})
    endif()
    set_tests_properties(${area}.${base} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZEN_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZEN_BINARY_DIR=${CMAKE_BINARY_DIR};ASAN_OPTIONS=detect_leaks=1;TMPDIR=${ZEN_TEST_TMPDIR};XDG_CONFIG_HOME=${ZEN_TEST_TMPDIR}/config"
      TIMEOUT 600)
    zen_ci_rule(${area}.${base})
    file(STRINGS ${t} fx REGEX "^// fixture: ")
    foreach(line ${fx})
      string(REPLACE "// fixture: " "" name ${line})
      set_property(TEST ${area}.${base} APPEND PROPERTY FIXTURES_REQUIRED ${name})
      if(name IN_LIST one_client)
        set_property(TEST ${area}.${base} APPEND PROPERTY RESOURCE_LOCK ${name})
      endif()
    endforeach()
  endforeach()
endfunction()
