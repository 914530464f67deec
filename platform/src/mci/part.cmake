# The media control interface: movie and sound devices decoded with FFmpeg
# (the only code that includes it), drawn through the GDI and mixed by the
# sound layer's mixer.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MORVEL_FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
target_sources(platform PRIVATE
  src/mci/av_clip.cpp
  src/mci/mci.cpp
)
target_link_libraries(platform PRIVATE PkgConfig::MORVEL_FFMPEG)
