# Copies the dialog typeface to the name the game loads and writes its licence beside it.
# Run as: cmake -DFONT=... -DCOPYRIGHT=... -DFONT_OUT=... -DLICENSE_OUT=... -P font.cmake
get_filename_component(font_name ${FONT} NAME)
get_filename_component(out_name ${FONT_OUT} NAME)
get_filename_component(out_dir ${FONT_OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
file(COPY_FILE ${FONT} ${FONT_OUT})
file(READ ${COPYRIGHT} copyright)
file(WRITE ${LICENSE_OUT}
    "${out_name} is an unmodified copy of ${font_name} (DejaVu Sans Bold) from the Debian\n"
    "package fonts-dejavu-core, stored under the file name the game loads.\n"
    "Its copyright and licence, as the package states them:\n\n"
    "${copyright}")
