# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Robustness: long seeded random use of the real window, the window at several scale
# factors, a clean end of the real binary, and the real binary under valgrind's memcheck.
# Included from tests/CMakeLists.txt, which defines corvatel_qt_main and app_driver.

# Random event sequences: each entry runs one seed; together they cover 20,000 events.
# Any other seed and length: CORVATEL_SEED=123 CORVATEL_EVENTS=100000 tests/random_events_test
add_executable(random_events_test random_events_test.cpp user_events.h)
target_link_libraries(random_events_test PRIVATE corvatel_panel corvatel_window corvatel_qt_main
                      corvatel_warnings)
set(CORVATEL_RANDOM_SEEDS 1 2 3 4 CACHE STRING "Seeds of the random event-sequence tests")
set(CORVATEL_RANDOM_EVENTS 5000 CACHE STRING "Events in each random event-sequence test")
foreach(seed IN LISTS CORVATEL_RANDOM_SEEDS)
    add_test(NAME RandomEvents.Seed${seed} COMMAND random_events_test)
    set_tests_properties(RandomEvents.Seed${seed} PROPERTIES
        LABELS ui TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVATEL_SEED=${seed};CORVATEL_EVENTS=${CORVATEL_RANDOM_EVENTS}")
endforeach()

# The window at Qt's scale factors: one entry per factor.
add_executable(scale_test scale_test.cpp text_fit.h)
target_link_libraries(scale_test PRIVATE corvatel_panel corvatel_window corvatel_qt_main
                      corvatel_warnings)
foreach(factor IN ITEMS 1 1.25 1.5 2)
    add_test(NAME ScaleFactor.${factor} COMMAND scale_test)
    set_tests_properties(ScaleFactor.${factor} PROPERTIES
        LABELS ui TIMEOUT 120
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${factor}")
endforeach()

# The real binary ends with status 0 and leaves nothing running.
add_executable(exit_test exit_test.cpp)
target_link_libraries(exit_test PRIVATE corvatel_warnings GTest::gtest_main)
target_compile_definitions(exit_test PRIVATE CORVATEL_BINARY="$<TARGET_FILE:corvatel>"
                           CORVATEL_APP_DRIVER="$<TARGET_FILE:app_driver>")
add_dependencies(exit_test corvatel app_driver)
gtest_discover_tests(exit_test DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ui TIMEOUT 150)

# The real binary under valgrind's memcheck, from start-up through a few hundred random user
# events to Quit: no error and no definite leak. Not in the sanitizer build, which valgrind
# cannot run. QT_HASH_SEED=0 keeps Qt's string hashing off its AES routine, which reads short
# strings 16 bytes at a time past their end (inside the page), a read memcheck reports.
find_program(VALGRIND_EXECUTABLE valgrind)
if(VALGRIND_EXECUTABLE AND NOT CORVATEL_SANITIZE)
    add_test(NAME Memcheck.RandomUseFromStartUpToQuit
             COMMAND ${VALGRIND_EXECUTABLE} --tool=memcheck --error-exitcode=1
                     --leak-check=full --errors-for-leak-kinds=definite
                     --show-leak-kinds=definite --num-callers=30
                     --suppressions=${CMAKE_CURRENT_SOURCE_DIR}/memcheck/corvatel.supp
                     $<TARGET_FILE:corvatel>)
    set_tests_properties(Memcheck.RandomUseFromStartUpToQuit PROPERTIES
        LABELS memcheck TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_HASH_SEED=0;CORVATEL_DRIVE=random;CORVATEL_SEED=1;CORVATEL_EVENTS=300;LD_PRELOAD=$<TARGET_FILE:app_driver>")
endif()
