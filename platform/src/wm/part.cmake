# The window manager: classes, windows, the message queue, timers, focus,
# capture, input and the composition of the screen.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/region.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wm_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wm_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wm_focus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wm_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wm_defproc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wm_display.cpp
)
