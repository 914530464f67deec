# The media control interface: movie and sound devices drawn through the
# GDI and mixed by the sound layer's mixer. A movie clip's system stream is
# split here (mpeg_system.cpp); libmpeg2 decodes its picture and libmpg123
# its sound, two small libraries that need nothing but the C library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MORVEL_MPEG REQUIRED IMPORTED_TARGET libmpeg2 libmpg123)
target_sources(platform PRIVATE
  src/mci/av_clip.cpp
  src/mci/mci.cpp
  src/mci/mpeg_system.cpp
)
target_link_libraries(platform PRIVATE PkgConfig::MORVEL_MPEG)
