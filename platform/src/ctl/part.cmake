# The standard controls (buttons, statics, edits, list boxes, combo boxes,
# scroll bars, trackbars) and popup menus. They register before the dialog
# manager's placeholder classes of the same names.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ctl_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scrollbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listbox.cpp
)
