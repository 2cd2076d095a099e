# Tests of the menus, the speed and pause commands and the About dialog.
pellwick_add_qtest(shell_main_menu_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainMenuTest.cpp
  LIBS pellwick_ui_menu pellwick_engine
  OFFSCREEN)
pellwick_add_qtest(shell_about_dialog_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AboutDialogTest.cpp
  LIBS pellwick_ui_menu
  OFFSCREEN)
# The same program on a real X server with a window manager, for what only a
# window manager decides: where the dialog lands and what it is told.
add_test(NAME shell_about_dialog_on_x
  COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/with-display.sh -s 1024x768
          $<TARGET_FILE:shell_about_dialog_test> placedOnARealScreen)
set_tests_properties(shell_about_dialog_on_x PROPERTIES RESOURCE_LOCK real_display TIMEOUT 120
  ENVIRONMENT "${PELLWICK_LSAN_ENVIRONMENT}")
