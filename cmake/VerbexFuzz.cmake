# verbex_add_fuzz(<name> SOURCES <files...> LIBS <targets...> SEEDS <dir>)
#
# One libFuzzer target. Its entry function (LLVMFuzzerTestOneInput) lives in SOURCES; the
# folder of the first source holds regressions/<name>/, the inputs that once crashed it,
# each kept as a named file (rtf-dangling-hex-escape.rtf, ...).
#
# - Always, when tests are built: a replay test fuzz_replay_<name> links the same sources
#   to a plain main that feeds every file of the seed and regression folders to the entry
#   function, so the reproducers run with every ctest (gcc too).
# - With VERBEX_BUILD_FUZZ (clang): the fuzzer <name> itself, built with
#   -fsanitize=fuzzer,address,undefined into ${CMAKE_BINARY_DIR}/fuzz, and one line
#   "<executable>\t<seed dir>\t<regression dir>" (absolute paths) appended to
#   ${CMAKE_BINARY_DIR}/fuzz-targets.txt for the CI script that runs them. Configure with
#   -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address for coverage inside the libraries.

if(VERBEX_BUILD_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VERBEX_BUILD_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
endif()

set(VERBEX_FUZZ_TARGETS_FILE ${CMAKE_BINARY_DIR}/fuzz-targets.txt)
file(WRITE ${VERBEX_FUZZ_TARGETS_FILE} "")

function(verbex_add_fuzz name)
    cmake_parse_arguments(ARG "" "SEEDS" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_SOURCES OR NOT ARG_SEEDS)
        message(FATAL_ERROR "verbex_add_fuzz(${name}) needs SOURCES and SEEDS")
    endif()
    list(GET ARG_SOURCES 0 entry_source)
    get_filename_component(entry_source ${entry_source} ABSOLUTE)
    get_filename_component(fuzz_folder ${entry_source} DIRECTORY)
    get_filename_component(seed_dir ${ARG_SEEDS} ABSOLUTE)
    set(regression_dir ${fuzz_folder}/regressions/${name})

    if(VERBEX_BUILD_TESTS)
        add_executable(fuzz_replay_${name} ${ARG_SOURCES}
                       ${CMAKE_SOURCE_DIR}/testsupport/fuzz_replay_main.cpp)
        target_link_libraries(fuzz_replay_${name} PRIVATE ${ARG_LIBS} Qt6::Core)
        add_test(NAME fuzz_replay_${name}
                 COMMAND fuzz_replay_${name} ${seed_dir} ${regression_dir})
    endif()

    if(VERBEX_BUILD_FUZZ)
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
        file(APPEND ${VERBEX_FUZZ_TARGETS_FILE}
             "${CMAKE_BINARY_DIR}/fuzz/${name}\t${seed_dir}\t${regression_dir}\n")
    endif()
endfunction()
