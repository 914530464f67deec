# DirectDraw: device objects, clippers and surfaces on the layer's 16-bit
# bitmaps; "ddraw.dll" is registered with the modules.
target_sources(platform PRIVATE
  src/ddraw/ddraw.cpp
)
