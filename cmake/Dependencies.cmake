# Third-party libraries, all from Debian's packages. On the web (and for the fuzz targets)
# pugixml is compiled from the Debian source package that cmake/fetch-pugixml-source.sh
# unpacks (never committed).

# stb (header-only: stb_truetype, stb_image_write)
find_path(NF_STB_DIR stb_truetype.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(nf_stb INTERFACE)
if(NF_WEB)
  # Emscripten must never see -I/usr/include: copy the headers we use into the build tree.
  set(_stb_copy ${CMAKE_BINARY_DIR}/third_party/stb)
  file(MAKE_DIRECTORY ${_stb_copy})
  foreach(h stb_truetype.h stb_image_write.h stb_image.h)
    file(COPY ${NF_STB_DIR}/${h} DESTINATION ${_stb_copy})
  endforeach()
  target_include_directories(nf_stb SYSTEM INTERFACE ${_stb_copy})
else()
  target_include_directories(nf_stb SYSTEM INTERFACE ${NF_STB_DIR})
endif()

# pugixml (the fuzz build compiles it too, so that libFuzzer sees inside the XML parser)
if(NF_WEB OR NF_FUZZ)
  set(NF_PUGIXML_SOURCE_DIR "${CMAKE_BINARY_DIR}/third_party/pugixml-src" CACHE PATH "Unpacked pugixml source")
  if(NOT EXISTS ${NF_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
    execute_process(COMMAND ${CMAKE_SOURCE_DIR}/cmake/fetch-pugixml-source.sh ${NF_PUGIXML_SOURCE_DIR}
                    RESULT_VARIABLE _fetch_result)
    if(NOT _fetch_result EQUAL 0)
      message(FATAL_ERROR "Could not fetch the Debian source package of pugixml (see cmake/fetch-pugixml-source.sh)")
    endif()
  endif()
  add_library(nf_pugixml STATIC ${NF_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
  target_include_directories(nf_pugixml SYSTEM PUBLIC ${NF_PUGIXML_SOURCE_DIR}/src)
else()
  find_package(pugixml REQUIRED)
  add_library(nf_pugixml INTERFACE)
  target_link_libraries(nf_pugixml INTERFACE pugixml::pugixml)
endif()

# Fonts shipped with the build (copied from Debian's font packages at configure time).
set(NF_FONT_DIR ${CMAKE_BINARY_DIR}/assets/fonts)
file(MAKE_DIRECTORY ${NF_FONT_DIR})
foreach(f /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
          /usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf
          /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
          /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
          /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
          /usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf
          /usr/share/fonts/truetype/nanum/NanumSquareRoundR.ttf)
  if(EXISTS ${f})
    file(COPY ${f} DESTINATION ${NF_FONT_DIR})
  else()
    message(WARNING "Font ${f} is missing: install fonts-comfortaa, fonts-dejavu-core, fonts-droid-fallback and fonts-nanum")
  endif()
endforeach()

if(NF_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(NF_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
if(NF_BUILD_DESKTOP)
  find_package(SDL2 REQUIRED)
endif()
