# The browser build's fonts cut down to the characters the game shows
# (platform/web/tools/subset_fonts.py): made by the web build, and by the headless tests that
# check that the cut fonts draw every language's texts as the full ones do.
find_program(NF_HOST_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT NF_HOST_PYTHON)
  # Debian's Python has python3-fonttools; another python3 on PATH may not.
  find_program(NF_HOST_PYTHON NAMES python3 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endif()

# Writes OUT_DIR/latin (Comfortaa and DejaVu, shipped with the page) and OUT_DIR/site (the
# Chinese/Japanese and Korean fonts fetched on demand), and OUT_DIR/stamp once both are done.
# The texts are the string literals of every source, so any source change reruns the cut.
function(nf_cut_web_fonts out_dir)
  file(GLOB_RECURSE _texts CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
       ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
       ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h)
  set(_tool ${PROJECT_SOURCE_DIR}/platform/web/tools/subset_fonts.py)
  add_custom_command(
    OUTPUT ${out_dir}/latin/Comfortaa-Bold.ttf ${out_dir}/latin/Comfortaa-Regular.ttf
           ${out_dir}/latin/DejaVuSans.ttf ${out_dir}/latin/DejaVuSans-Bold.ttf
           ${out_dir}/site/DroidSansFallback-subset.ttf ${out_dir}/stamp
    COMMAND ${NF_HOST_PYTHON} ${_tool} --source-dir ${NF_FONT_DIR} --out-dir ${out_dir}
            --game-dir ${PROJECT_SOURCE_DIR}/game --text-dir ${PROJECT_SOURCE_DIR}/engine
            --text-dir ${PROJECT_SOURCE_DIR}/platform --nanum-dir /usr/share/fonts/truetype/nanum
    COMMAND ${CMAKE_COMMAND} -E touch ${out_dir}/stamp
    DEPENDS ${_tool} ${_texts}
    COMMENT "Cutting the web build's fonts to the game's characters"
    VERBATIM)
endfunction()
