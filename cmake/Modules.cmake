# zen_module(<name> [PUBLIC ...] [PRIVATE ...] [LINKS ...]): a static library from every .cpp/.h of the
# calling folder. PUBLIC: what its headers expose; PRIVATE: what only its sources use (docs/architecture.md).
# LINKS is the older spelling of PUBLIC.
function(zen_module name)
  cmake_parse_arguments(M "" "" "LINKS;PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_LINKS} ${M_PUBLIC} PRIVATE ${M_PRIVATE})
endfunction()

# zen_tests([LINKS ...]): one test program per test_*.cpp of the calling folder, registered with CTest.
# A test that needs a running server names its CTest fixture in a comment line "// fixture: NAME".
function(zen_tests)
  cmake_parse_arguments(T "" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/*.h)
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    set(target ${area}_${base})
    add_executable(${target} ${t} ${helpers})
    target_link_libraries(${target} PRIVATE ${T_LINKS} Qt6::Test zen_testsupport)
    add_test(NAME ${area}.${base} COMMAND ${target})
    set_tests_properties(${area}.${base} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZEN_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZEN_BINARY_DIR=${CMAKE_BINARY_DIR};ASAN_OPTIONS=detect_leaks=1"
      TIMEOUT 600)
    file(STRINGS ${t} fx REGEX "^// fixture: ")
    foreach(line ${fx})
      string(REPLACE "// fixture: " "" name ${line})
      set_property(TEST ${area}.${base} APPEND PROPERTY FIXTURES_REQUIRED ${name})
    endforeach()
  endforeach()
endfunction()
