# SPDX-License-Identifier: GPL-3.0-or-later
# The menu bar, the speed and pause commands, and the About dialog.
add_library(pellwick_ui_menu STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AboutPicture.cpp
)
target_include_directories(pellwick_ui_menu PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(pellwick_ui_menu PUBLIC pellwick_ui_common Qt6::Widgets)
