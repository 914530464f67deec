# The headless front end, the PNG reader and writer for frame dumps and
# golden frames, and the text helpers both front ends share.
find_package(ZLIB REQUIRED)
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/headless_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front_end_text.cpp
)
target_link_libraries(platform PRIVATE ZLIB::ZLIB)
