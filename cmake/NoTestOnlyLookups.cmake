# Included after project() by the check in tools/test that configures with
# -DBUILD_TESTING=OFF (CMAKE_PROJECT_INCLUDE): any look-up of a package or a
# program that only the tests or the benchmarks use is an error, whether or
# not it is installed here, since a fresh machine running tools/run lacks it.
set(LEDCODEGEN_TEST_ONLY_PACKAGES GTest benchmark Qt6Test X11)
set(LEDCODEGEN_TEST_ONLY_PROGRAMS desktop-file-validate appstreamcli Xvfb xdotool)

macro(find_package name)
    if("${name}" IN_LIST LEDCODEGEN_TEST_ONLY_PACKAGES OR ("${name}" STREQUAL "Qt6" AND "Test" IN_LIST ARGN))
        message(FATAL_ERROR "Configuring without the tests looks for the test-only package ${name} ${ARGN}")
    endif()
    _find_package(${ARGV})
endmacro()

macro(find_program)
    foreach(_ledcodegen_argument IN ITEMS ${ARGN})
        if(_ledcodegen_argument IN_LIST LEDCODEGEN_TEST_ONLY_PROGRAMS)
            message(FATAL_ERROR "Configuring without the tests looks for the test-only program ${_ledcodegen_argument}")
        endif()
    endforeach()
    _find_program(${ARGV})
endmacro()
