# verbex_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# Builds a GoogleTest executable whose main() runs a QApplication (offscreen in CI)
# and registers each test case with CTest, under the given labels (ctest -L fault).
include(GoogleTest)
function(verbex_add_test name)
    if(NOT VERBEX_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES VERBEX_TEST TRUE)
    # Test code is compiled without optimisation, which halves the build; the libraries under
    # test keep the build's own flags, so what is tested is what ships.
    target_compile_options(${name} PRIVATE -O0)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} verbex_test_main GTest::gtest GTest::gmock)
    # Failure messages show Qt strings as text: the printers come first in every file, in the
    # precompiled headers where those are made.
    if(NOT VERBEX_PRECOMPILE_HEADERS)
        target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/testsupport/qt_print.h)
    endif()
    target_compile_definitions(${name} PRIVATE
        VERBEX_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/testdata")
    # Every test runs on the offscreen platform, under the labels asked for.
    set(properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    if(ARG_LABELS)
        list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    # Value-parameterized cases are named by their name generators, not by a dump of their values.
    gtest_discover_tests(${name} NO_PRETTY_VALUES
        PROPERTIES ${properties}
        DISCOVERY_TIMEOUT 60)
endfunction()
