# The dialog manager: templates, dialogs and their modal loop, and the
# auto-responders.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/templates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/responders.cpp
)
