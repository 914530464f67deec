# The media control interface: movie and sound devices decoded with FFmpeg,
# drawn through the GDI and mixed by the sound layer's mixer. The decoder is
# a module of its own (morvel4_av.so in the game folder, the only code that
# includes FFmpeg), loaded when a clip opens and unloaded when the last one
# closes, so that programs which play none do not load FFmpeg's hundred-odd
# libraries at start, nor keep them between clips.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MORVEL_FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
add_library(morvel4_av MODULE src/mci/av_clip.cpp)
target_include_directories(morvel4_av PRIVATE src)
target_link_libraries(morvel4_av PRIVATE PkgConfig::MORVEL_FFMPEG morvel_options)
set_target_properties(morvel4_av PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${MORVEL_GAME_DIR}
                                            CXX_VISIBILITY_PRESET hidden
                                            LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/mci/av_module.map)
# Unloaded when the last clip closes (av_loader.cpp): the module exports its
# entry point alone, so that nothing that stays loaded binds to it.
target_link_options(morvel4_av PRIVATE -Wl,--version-script=${CMAKE_CURRENT_SOURCE_DIR}/src/mci/av_module.map)
target_sources(platform PRIVATE
  src/mci/av_loader.cpp
  src/mci/mci.cpp
)
set_source_files_properties(src/mci/av_loader.cpp PROPERTIES
  COMPILE_DEFINITIONS "MORVEL_AV_MODULE=\"${MORVEL_GAME_DIR}/morvel4_av.so\"")
target_link_libraries(platform PUBLIC ${CMAKE_DL_LIBS})
# Whatever links the layer may open a clip: the module is built with it.
add_dependencies(platform morvel4_av)
