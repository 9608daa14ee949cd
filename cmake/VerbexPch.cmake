# verbex_precompile_headers()
#
# Precompiles, once for each target, the headers that nearly every file of it includes: Qt's
# strings and containers, the standard library's, and in tests GoogleTest with the Qt printers.
# Most of a build's time goes into reading these again for every file. Call it once, after every
# target is defined; VERBEX_PRECOMPILE_HEADERS=OFF turns it off (to check that each file includes
# what it uses).
option(VERBEX_PRECOMPILE_HEADERS "Precompile the common Qt, standard and test headers" ON)

set(VERBEX_COMMON_HEADERS <QByteArray> <QHash> <QList> <QString> <QStringList> <algorithm>
    <functional> <memory> <optional> <string> <vector>)

function(verbex_targets_below dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        verbex_targets_below(${subdir} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# A target sees Qt when it links Qt or one of the project's own libraries, all of which do.
function(verbex_target_sees_qt target out)
    get_target_property(libs ${target} LINK_LIBRARIES)
    set(${out} FALSE PARENT_SCOPE)
    foreach(lib IN LISTS libs)
        if(lib MATCHES "^(Qt6::|verbex_)")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

function(verbex_precompile_headers)
    if(NOT VERBEX_PRECOMPILE_HEADERS)
        return()
    endif()
    verbex_targets_below(${CMAKE_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        verbex_target_sees_qt(${target} sees_qt)
        if(NOT sees_qt)
            continue()
        endif()
        get_target_property(is_test ${target} VERBEX_TEST)
        if(is_test)
            target_precompile_headers(${target} PRIVATE
                ${CMAKE_SOURCE_DIR}/testsupport/qt_print.h <gtest/gtest.h>
                ${VERBEX_COMMON_HEADERS})
        else()
            target_precompile_headers(${target} PRIVATE ${VERBEX_COMMON_HEADERS})
        endif()
    endforeach()
endfunction()
