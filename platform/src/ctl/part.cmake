# The standard controls (buttons, statics, edits, list boxes, combo boxes,
# scroll bars, trackbars) and popup menus. They register before the window
# manager's first class lookup.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ctl_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/static.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combobox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scrollbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trackbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
)
