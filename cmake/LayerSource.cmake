# Writes the copy of one layer source that the layer compiles: the source's text under a #line
# directive naming the original, so messages, __FILE__ and debug information point at the real
# file while quoted includes search the copy's folder inside the layer's include root.
# Usage: cmake -DSRC=<source> -DDST=<copy> -P LayerSource.cmake
file(READ "${SRC}" content)
set(text "#line 1 \"${SRC}\"\n${content}")
if(EXISTS "${DST}")
    file(READ "${DST}" old)
    if(old STREQUAL text)
        return()
    endif()
endif()
file(WRITE "${DST}" "${text}")
