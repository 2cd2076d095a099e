# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the menus, the speed and pause commands and the About dialog.
pellwick_add_qtest(shell_main_menu_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainMenuTest.cpp
  LIBS pellwick_ui_menu pellwick_engine
  LABELS unit
  OFFSCREEN)
# The menu item a screen reader names without its caption's dots, beside Qt's own.
pellwick_add_qtest(shell_spoken_menu_item_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpokenMenuItemTest.cpp
  LIBS pellwick_ui_menu
  LABELS unit
  OFFSCREEN)
pellwick_add_qtest(shell_about_dialog_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AboutDialogTest.cpp
  LIBS pellwick_ui_menu
  LABELS unit
  OFFSCREEN)
# The same program on a real X server with a window manager, for what only a
# window manager decides: where the dialog lands and what it is told.
pellwick_add_x11_test(shell_about_dialog_test_on_x SIZE 1024x768
  COMMAND $<TARGET_FILE:shell_about_dialog_test> placedOnARealScreen comesBackPaintedOnARealScreen)
# On a bare X server, with no window manager to raise or focus a window for it: the
# program itself must bring the open dialog in front of what covers it and give it
# the keyboard, as on a desktop whose window manager does neither on its own.
pellwick_add_x11_test(shell_about_dialog_test_without_window_manager SIZE 1024x768
  COMMAND $<TARGET_FILE:shell_about_dialog_test> aboutAgainComesInFrontOnABareScreen
  ENVIRONMENT PELLWICK_WINDOW_MANAGER=none)
