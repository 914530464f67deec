# The software GDI at 16 bits per pixel: objects and device contexts,
# bitmaps and the bitmap-file reader, blits and drawing.
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gdi_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdi_bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdi_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pixel_rows.cpp
)
