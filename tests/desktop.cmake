# Corvatel on a desktop: the window's icon and its palettes (widget tests, offscreen), the
# installed files, the Debian package, the desktop entry and AppStream metadata, and the
# program as a screen reader sees it on an X server and accessibility bus of the test's own.
# Included by tests/CMakeLists.txt; paths are relative to tests/.

set(CORVATEL_DESKTOP_DIR ${CMAKE_CURRENT_SOURCE_DIR}/desktop)

add_executable(desktop_widget_test desktop/desktop_widget_test.cpp desktop/dark_palette.h)
target_link_libraries(desktop_widget_test PRIVATE corvatel_panel corvatel_window
                      corvatel_qt_main corvatel_warnings)
# Listed from the source, so that each test can carry both labels.
gtest_add_tests(TARGET desktop_widget_test TEST_LIST desktopWidgetTests)
set_tests_properties(${desktopWidgetTests} PROPERTIES
    LABELS "ui;desktop" TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The README's screenshots, light and dark; the test checks that the tool draws every picture
# the README shows, and `build/dev/tests/corvatel_screenshots docs` refreshes them.
add_executable(corvatel_screenshots desktop/screenshots.cpp desktop/dark_palette.h)
target_link_libraries(corvatel_screenshots PRIVATE corvatel_panel corvatel_window
                      corvatel_warnings)
add_test(NAME Desktop.Screenshots
         COMMAND bash ${CORVATEL_DESKTOP_DIR}/screenshots_test.sh
                 $<TARGET_FILE:corvatel_screenshots> ${PROJECT_SOURCE_DIR}/README.md)
set_tests_properties(Desktop.Screenshots PROPERTIES
    LABELS "ui;desktop" TIMEOUT 60 ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# Validators of the desktop entry and the metadata, and their agreement with the program.
add_test(NAME Desktop.EntryAndMetadataValidate
         COMMAND bash ${CORVATEL_DESKTOP_DIR}/validate_test.sh ${PROJECT_SOURCE_DIR}
                 ${CORVATEL_APP_ID} ${PROJECT_VERSION})
set_tests_properties(Desktop.EntryAndMetadataValidate PROPERTIES
    LABELS desktop TIMEOUT 120 SKIP_RETURN_CODE 77)

# Installing and packaging read the whole build tree; they take turns.
add_test(NAME Desktop.InstallPutsFilesInPlace
         COMMAND bash ${CORVATEL_DESKTOP_DIR}/install_test.sh ${CMAKE_BINARY_DIR}
                 ${PROJECT_SOURCE_DIR} ${CORVATEL_APP_ID})
set_tests_properties(Desktop.InstallPutsFilesInPlace PROPERTIES
    LABELS desktop TIMEOUT 120 RESOURCE_LOCK corvatel_install)

add_test(NAME Desktop.DebianPackage
         COMMAND bash ${CORVATEL_DESKTOP_DIR}/package_test.sh ${CMAKE_BINARY_DIR}
                 ${CORVATEL_APP_ID} ${PROJECT_VERSION} $<TARGET_FILE:app_driver>)
set_tests_properties(Desktop.DebianPackage PROPERTIES
    LABELS desktop TIMEOUT 300 SKIP_RETURN_CODE 77 RESOURCE_LOCK corvatel_install
    ENVIRONMENT "ASAN_OPTIONS=verify_asan_link_order=0:halt_on_error=1:detect_leaks=0")

# The real program on the accessibility bus, driven through AT-SPI as a screen reader does.
add_test(NAME Desktop.ScreenReader
         COMMAND bash ${CORVATEL_DESKTOP_DIR}/atspi_session.sh $<TARGET_FILE:corvatel>
                 ${PROJECT_SOURCE_DIR}/window/layout.cpp)
set_tests_properties(Desktop.ScreenReader PROPERTIES
    LABELS "ui;desktop" TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0")
