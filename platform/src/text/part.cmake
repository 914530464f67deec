# The text engine (CP932, fonts, glyphs, layout) and the GDI text functions.
find_package(Freetype REQUIRED)
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cp932.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_api.cpp
)
target_link_libraries(platform PRIVATE Freetype::Freetype)
